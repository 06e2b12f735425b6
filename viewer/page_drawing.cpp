/*
 * Draws what the viewer shows into the cells of the video page, counted from column 1 and row 1.
 * Text rows arrive already laid out, while the hex page reads its bytes through text_rows and
 * decodes them in that layout's encoding; both light up the cells whose file positions fall in the
 * found text. The help and the prompt also wait for the keyboard, and the prompt borrows the
 * console's window, which it resets before it returns.
 */
#include "viewer/page_drawing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/runtime/cp866.h"
#include "platform/screen/char_width.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "viewer/viewer.h"

namespace viewer {

namespace {

// The end is not included: a find at 100 of length 3 covers 100 to 102.
bool inside(const std::optional<found_text>& found, std::int64_t position) {
  return found && position >= found->start && position < found->start + found->length;
}

void blank_from(int column, int row, std::uint8_t attr) {
  for (; column <= video::columns; ++column) {
    video::put_char(column, row, ' ');
    video::put_attr(column, row, attr);
  }
}

// How a byte's character shows in the hex page's last column: a character
// of one column, else a dot.
char32_t hex_column_character(text_rows& rows, const std::uint8_t* at, const std::uint8_t* end) {
  if (*at < 0x20) return U'.';
  const decoded c = decode(rows.layout().encoding, at, end);
  // Whatever the encoding, a byte gives exactly one column here, so the characters stay in line
  // from row to row.
  if (c.length == 0 || c.character == replacement_character || video::char_width(c.character) != 1) return U'.';
  return c.character;
}

}  // namespace

// Splits the row into runs that are wholly lit or wholly unlit. With positions 10 to 15 and a find
// at 12 of length 2, the runs are characters 0-1, 2-3 and 4-5, and put_text's result moves the
// column past each one.
void draw_text_row(int row, const shown_row& cells, const std::optional<found_text>& found) {
  int column = 1;
  for (std::size_t from = 0; from < cells.text.size() && column <= video::columns;) {
    const bool lit = inside(found, cells.starts[from]);
    std::size_t to = from + 1;
    while (to < cells.text.size() && inside(found, cells.starts[to]) == lit) ++to;
    column += video::put_text(column, row, std::u32string_view(cells.text).substr(from, to - from),
                              lit ? found_attr : text_attr, video::columns - column + 1);
    from = to;
  }
  blank_from(column, row, text_attr);
}

void draw_hex_page(text_rows& rows, std::int64_t top, const std::optional<found_text>& found) {
  // The page and the few bytes a character at its end may take on.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(text_rows_shown * hex_bytes_per_row + 3));
  const std::size_t got = top < rows.size() ? rows.read(top, bytes.data(), bytes.size()) : 0;
  const std::uint8_t* const end = bytes.data() + got;
  for (int r = 0; r < text_rows_shown; ++r) {
    const int row = r + 1;
    const std::size_t first = static_cast<std::size_t>(r * hex_bytes_per_row);
    if (first >= got) {
      blank_from(1, row, text_attr);
      continue;
    }
    char offset[24];
    std::snprintf(offset, sizeof offset, "%010llX ", static_cast<unsigned long long>(top) + first);
    // Has to come before the pairs and the offset: the offset is written without attributes of its
    // own, and a short last row leaves its remaining cells blank.
    blank_from(1, row, text_attr);
    std::u32string characters;
    for (int i = 0; i < hex_bytes_per_row; ++i) {
      const std::size_t at = first + static_cast<std::size_t>(i);
      if (at >= got) break;
      char pair[4];
      std::snprintf(pair, sizeof pair, "%02X", bytes[at]);
      // Three columns to a byte and one more before the ninth: byte 7 is at 33 and byte 8 at 37.
      const int column = 12 + i * 3 + (i >= 8 ? 1 : 0);
      const std::uint8_t attr = inside(found, top + static_cast<std::int64_t>(at)) ? found_attr : text_attr;
      for (int k = 0; k < 2; ++k) {
        video::put_char(column + k, row, static_cast<std::uint8_t>(pair[k]));
        video::put_attr(column + k, row, attr);
      }
      // The end passed is that of all bytes read, not of the row, so a character that runs on into
      // the next row can still be decoded whole.
      characters += hex_column_character(rows, bytes.data() + at, end);
    }
    for (int k = 0; offset[k] != ' '; ++k) video::put_char(1 + k, row, static_cast<std::uint8_t>(offset[k]));
    video::put_text(62, row, characters, text_attr, hex_bytes_per_row);
  }
}

void put_status(std::string_view cp866_text) {
  for (int column = 1; column <= video::columns; ++column) {
    const auto i = static_cast<std::size_t>(column - 1);
    video::put_char(column, status_row, i < cp866_text.size() ? static_cast<std::uint8_t>(cp866_text[i]) : ' ');
    video::put_attr(column, status_row, status_attr);
  }
}

void show_help() {
  static constexpr std::string_view lines[] = {
      " WPVIEW.EXE: клавиши"_cp866,
      ""_cp866,
      " Стрелки, PgUp, PgDn, пробел   листать текст"_cp866,
      " Home, g   End, G              к началу текста, к концу"_cp866,
      " число g                       к строке с этим номером"_cp866,
      " число %, число p              к этому проценту текста"_cp866,
      " /  F7    ?                    искать строку вперёд, назад"_cp866,
      " n    N                        искать её снова вперёд, назад"_cp866,
      " F2, w                         длинные строки: перенос или обрезка"_cp866,
      " Влево, Вправо                 обрезанные строки: сдвиг на 20 столбцов"_cp866,
      " F4, h                         шестнадцатеричный вид и обратно"_cp866,
      " F8, e                         следующая кодировка: UTF-8, CP866,"_cp866,
      "                               CP1251, KOI8-R, ISO 8859-5, Mac"_cp866,
      " F1                            эта подсказка"_cp866,
      " Esc, q, F10, F3               выход"_cp866,
      ""_cp866,
      " Буквы ищутся без различия строчных и прописных."_cp866,
  };
  for (int row = 1; row <= text_rows_shown; ++row) blank_from(1, row, text_attr);
  int row = 1;
  // Nothing here stops at the bottom of the page, so the list must stay within text_rows_shown
  // lines.
  for (const std::string_view line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i)
      video::put_char(static_cast<int>(i) + 1, row, static_cast<std::uint8_t>(line[i]));
    ++row;
  }
  put_status(" Нажмите любую клавишу"_cp866);
  // A first code of 0 announces a second one, which is taken here too, or it would be read next as
  // a key press of its own.
  if (keyboard::read_key() == 0) keyboard::read_key();
}

std::optional<std::u32string> ask_on_status_row(std::string_view cp866_prompt) {
  put_status(cp866_prompt);
  console::window(1, status_row, video::columns, status_row);
  console::set_text_attr(status_attr);
  console::go_to_xy(static_cast<int>(cp866_prompt.size()) + 1, 1);
  const std::uint16_t shape = video::cursor_shape();
  video::set_cursor_shape(0x0607);
  // Leaves the last column for the cursor: on 80 columns a prompt of 10 allows 69 characters. The
  // prompt must be shorter than the row, or the unsigned difference wraps round.
  const std::optional<std::string> typed =
      console::read_line(static_cast<std::size_t>(video::columns - 1) - cp866_prompt.size());
  video::set_cursor_shape(shape);
  console::reset();
  if (!typed) return std::nullopt;
  std::u32string wanted;
  for (const char c : *typed) wanted += cp866::to_unicode(static_cast<std::uint8_t>(c));
  return wanted;
}

}  // namespace viewer
