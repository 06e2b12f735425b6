/*
 * Shows a file on a text screen, as rows or as a hex dump, and moves through it by keys.
 * run_viewer sets up the screen and opens the file, and view then loops: draw the page, count rows
 * while no key waits, take one key. The page is held as the file position of its top row, so a
 * change of layout or mode only has to find the row around that byte. The last page's top and the
 * top row's number are kept between keys and must be dropped whenever layout or mode changes.
 */
#include "viewer/viewer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/cp866.h"
#include "platform/screen/backend.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "viewer/page_drawing.h"
#include "viewer/recognition.h"
#include "viewer/text_rows.h"
#include "viewer/text_search.h"

namespace viewer {

namespace {

constexpr int sideways_step = 20;
// Eighteen digits fit a 64-bit number, signed or not, so std::stoull cannot overflow on what was
// typed.
constexpr std::size_t longest_number = 18;

// Cuts after the last separator or drive colon: "C:\DOCS\A.TXT" and "C:A.TXT" both give "A.TXT". A
// path without either is returned whole.
std::string last_component(std::string_view path) {
  const auto cut = path.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

struct last_search {
  // Kept as characters rather than bytes, so that a repeated search can be spelled anew after the
  // encoding changes.
  std::u32string wanted;
  bool forward = true;
};

// Everything the screen shows and the keys change.
class viewer_screen {
 public:
  viewer_screen(text_rows& rows, std::string name) : rows_(rows), name_(std::move(name)) {}

  void draw();
  // Counts on while no key waits; the page is on the terminal first.
  void count_while_idle();
  // False when the key ends the viewer.
  bool take_key();

 private:
  void draw_status();
  std::string position_text();
  void move_to(std::int64_t top);
  void down(int times);
  void up(int times);
  std::int64_t last_top();
  void change_layout(const row_layout& layout);
  void go_to_end();
  void go_to_start();
  void go_to_line(std::size_t line);
  void go_to_percent(std::size_t percent);
  void ask_and_search(bool forward);
  void search(bool forward);
  bool take_plain_key(char key);
  bool take_extended_key(char scan);

  // Not owned; the rows must outlive the screen.
  text_rows& rows_;
  const std::string name_;
  bool hex_ = false;
  std::int64_t top_ = 0;       // a row's start, or a multiple of 16 in hex
  std::int64_t page_end_ = 0;  // where the row after the page starts
  // Empty when not known yet; position_text asks for it again at each drawing of the status row.
  std::optional<std::size_t> top_number_ = 0;
  std::size_t rows_shown_ = 1;
  int first_column_ = 0;
  // Holds for one layout and one mode only, and is worked out again on the next need after a
  // reset.
  std::optional<std::int64_t> known_last_top_;
  std::optional<last_search> searched_;
  // Marks the place on the page and is where the next search goes on from while it is in sight.
  std::optional<found_text> found_;
  std::string message_;  // CP866, until the next key
  std::string number_;   // the digits typed before g, G, % or p
};

// Rounds down to the start of a hex row: with 16 bytes a row, 37 gives 32.
std::int64_t hex_row_of(std::int64_t position) { return position / hex_bytes_per_row * hex_bytes_per_row; }

// Leaves page_end_ and, for text, rows_shown_ for the status row and the next search, so the
// status is drawn last.
void viewer_screen::draw() {
  if (hex_) {
    draw_hex_page(rows_, top_, found_);
    page_end_ = top_ + text_rows_shown * hex_bytes_per_row;
  } else {
    std::int64_t at = top_;
    rows_shown_ = 0;
    for (int r = 0; r < text_rows_shown; ++r) {
      // An empty file still has its one empty row.
      if (at < rows_.size() || (r == 0 && rows_.size() == 0)) ++rows_shown_;
      draw_text_row(r + 1, rows_.row_at(at, first_column_, &at), found_);
    }
    page_end_ = at;
  }
  draw_status();
}

std::string viewer_screen::position_text() {
  if (hex_) {
    // An empty file is 100% by rule, which also avoids dividing by zero. Otherwise the top row's
    // first byte counts: top 496 of 1000 bytes gives 49%.
    const std::int64_t percent = rows_.size() == 0 ? 100 : std::min<std::int64_t>(100, (top_ + 1) * 100 / rows_.size());
    return std::to_string(top_) + " / " + std::to_string(rows_.size()) + "  " + std::to_string(percent) + "%";
  }
  if (!top_number_) top_number_ = rows_.number_of(top_);
  // A number the count has not reached yet shows as "?", and the rows
  // counted so far as "N+", so the position fills in while the count goes on.
  std::string first = "?";
  std::string last = "?";
  if (top_number_) {
    first = std::to_string(*top_number_ + 1);
    // The number counts from 0, so adding the rows shown gives the last one counted from 1: number
    // 99 with 10 rows shows as "100-109".
    last = std::to_string(*top_number_ + rows_shown_);
  }
  return first + "-" + last + " / " + std::to_string(rows_.count()) + (rows_.counted() ? "" : "+");
}

void viewer_screen::draw_status() {
  std::string mode = hex_                  ? std::string("шестн."_cp866)
                     : rows_.layout().wrap ? std::string("перенос"_cp866)
                                           : std::string("обрезка"_cp866);
  if (!hex_ && !rows_.layout().wrap && first_column_ > 0) mode += " >" + std::to_string(first_column_ + 1);
  // Digits being typed hide a message, and either hides the mode and position.
  const std::string said = !number_.empty() ? ":" + number_ : message_;
  const std::string middle = said.empty() ? mode + "  " + position_text() : said;
  const std::string right =
      "  " + std::string(name_of(rows_.layout().encoding)) + "  " + middle + std::string("  F1 - помощь "_cp866);
  std::string left = " " + name_;
  // The subtraction is unsigned, so the right part is capped at the screen's width first. The name
  // gets what is left, padded or cut to fit: a right part of 50 on 80 columns leaves 30.
  const std::size_t room = video::columns - std::min<std::size_t>(right.size(), video::columns);
  left.resize(room, ' ');
  put_status(left + right);
}

void viewer_screen::count_while_idle() {
  // The hex status shows no row numbers, so nothing is counted for it.
  if (hex_ || rows_.counted()) return;
  platform::active_backend().present();
  // Asks for a key without waiting, between slices, so a key waits for at most one slice.
  while (!rows_.counted() && !keyboard::key_pressed_within(0)) {
    rows_.count_some();
    draw_status();
  }
}

// The latest top that still fills the screen, or 0 for a short file. For an empty file in hex,
// hex_row_of(-1) is 0 and the maximum keeps the result from going negative.
std::int64_t viewer_screen::last_top() {
  if (!known_last_top_)
    known_last_top_ =
        hex_ ? std::max<std::int64_t>(0, hex_row_of(rows_.size() - 1) - (text_rows_shown - 1) * hex_bytes_per_row)
             : rows_.rows_back(rows_.size(), text_rows_shown);
  return *known_last_top_;
}

void viewer_screen::move_to(std::int64_t top) {
  if (top == top_) return;
  top_ = top;
  // Only the top of the file has a number known without the count.
  top_number_ = top == 0 ? std::optional<std::size_t>(0) : std::nullopt;
}

// Stops at last_top(), so paging down never leaves blank rows under the end of a longer file.
void viewer_screen::down(int times) {
  std::int64_t top = top_;
  for (int i = 0; i < times && top < last_top(); ++i) top = hex_ ? top + hex_bytes_per_row : rows_.next_row(top);
  move_to(std::min(top, last_top()));
}

void viewer_screen::up(int times) {
  if (hex_)
    move_to(std::max<std::int64_t>(0, top_ - times * hex_bytes_per_row));
  else
    move_to(rows_.rows_back(top_, static_cast<std::size_t>(times)));
}

// The row that held the top's first byte stays on top.
void viewer_screen::change_layout(const row_layout& layout) {
  rows_.set_layout(layout);
  // As at the start, a small file is counted whole at once.
  rows_.count_some();
  // The old layout's last page does not hold for the new rows.
  known_last_top_.reset();
  if (!hex_) {
    const std::int64_t top = rows_.row_holding(top_);
    // Makes move_to see a change even when the start is the same, so the old number is dropped.
    // After a line of 200 columns, the next line starts at byte 201 either way but is row 3
    // wrapped and row 1 cut.
    top_ = -1;
    move_to(top);
  }
}

void viewer_screen::go_to_start() { move_to(0); }
void viewer_screen::go_to_end() { move_to(last_top()); }

// Takes a line of the file counted from 1, not a screen row; 0 means the first line too. A line on
// the last page shows that page whole instead of moving to its top.
void viewer_screen::go_to_line(std::size_t line) {
  const std::int64_t start = rows_.line_start(line == 0 ? 0 : line - 1);
  move_to(std::min(hex_ ? hex_row_of(start) : start, last_top()));
}

void viewer_screen::go_to_percent(std::size_t percent) {
  // The size is split by 100 so that the product cannot overflow on a huge file. Half of 250 bytes
  // is 2 * 50 plus 50 * 50 / 100, which is 125.
  const std::int64_t position =
      rows_.size() / 100 * static_cast<std::int64_t>(std::min<std::size_t>(percent, 100)) +
      rows_.size() % 100 * static_cast<std::int64_t>(std::min<std::size_t>(percent, 100)) / 100;
  move_to(std::min(hex_ ? hex_row_of(position) : rows_.row_holding(position), last_top()));
}

void viewer_screen::ask_and_search(bool forward) {
  const std::optional<std::u32string> wanted = ask_on_status_row(forward ? " Искать: "_cp866 : " Искать назад: "_cp866);
  if (!wanted || wanted->empty()) return;
  searched_ = last_search{*wanted, forward};
  // A new string is looked for from the page's top, not from the old find.
  found_.reset();
  search(forward);
}

void viewer_screen::search(bool forward) {
  if (!searched_) {
    message_ = "Нечего искать: сначала / или ?"_cp866;
    return;
  }
  const search_pattern pattern(searched_->wanted, rows_.layout().encoding);
  // Again from the place found while it is in sight, else from the page.
  const bool in_sight = found_ && found_->start >= top_ && found_->start < page_end_;
  // Forward, one byte on skips the place already found; back, the start itself is enough because
  // find_text looks only before it.
  const std::int64_t from = in_sight ? (forward ? found_->start + 1 : found_->start) : top_;
  bool stopped = false;
  const auto keep_going = [&](std::int64_t reached) {
    const std::int64_t done = forward ? reached - from : from - reached;
    const std::int64_t whole = forward ? rows_.size() - from : from;
    const std::int64_t percent = whole > 0 ? std::clamp<std::int64_t>(done * 100 / whole, 0, 100) : 100;
    put_status(std::string(" Поиск... "_cp866) + std::to_string(percent) + std::string("%   Esc - прервать"_cp866));
    if (keyboard::key_pressed_within(0)) {
      const char key = keyboard::read_key();
      // An extended key comes as a zero and a scan code; the second must be taken too, or it would
      // be read later as a key of its own. Keys other than Esc are dropped and the search goes on.
      if (key == 0) keyboard::read_key();
      stopped = key == keyboard::escape;
    }
    return !stopped;
  };
  const std::optional<found_text> found = find_text(rows_, pattern, from, forward, keep_going);
  if (!found) {
    message_ = stopped ? "Поиск прерван"_cp866 : "Не найдено"_cp866;
    return;
  }
  found_ = found;
  move_to(std::min(hex_ ? hex_row_of(found->start) : rows_.row_holding(found->start), last_top()));
  // A found string beyond the cut rows' window brings it into sight.
  if (!hex_ && !rows_.layout().wrap) {
    const int column = rows_.column_of(rows_.row_holding(found->start), found->start);
    // A find within the window's first 60 columns leaves it alone. Otherwise the window moves in
    // steps of 20: column 130 gives (130 - 40) / 20 * 20 = 80, which puts the find 50 columns from
    // the left edge.
    if (column < first_column_ || column >= first_column_ + text_columns - sideways_step)
      first_column_ = std::max(0, (column - 2 * sideways_step) / sideways_step * sideways_step);
  }
}

bool viewer_screen::take_plain_key(char key) {
  const bool digit = key >= '0' && key <= '9';
  std::string number;
  // Takes the number out of the field, so any key but a digit uses it up or discards it.
  number.swap(number_);
  if (digit) {
    number_ = number.size() < longest_number ? number + key : number;
    return true;
  }
  // No number counts as 0, so a bare % or p goes to the start; g and G look at `number` itself to
  // tell "none" from a typed 0.
  const std::size_t given = number.empty() ? 0 : std::stoull(number);
  switch (key) {
    case keyboard::escape:
    case 'q':
    case 'Q': return false;
    case 'g': number.empty() ? go_to_start() : go_to_line(given); break;
    case 'G': number.empty() ? go_to_end() : go_to_line(given); break;
    case '%':
    case 'p': go_to_percent(given); break;
    case ' ': down(text_rows_shown); break;
    case 'b': up(text_rows_shown); break;
    case '/': ask_and_search(true); break;
    case '?': ask_and_search(false); break;
    case 'n': search(searched_ ? searched_->forward : true); break;
    case 'N': search(searched_ ? !searched_->forward : false); break;
    case 'w': change_layout({rows_.layout().encoding, !rows_.layout().wrap}); break;
    case 'e': change_layout({next_in_turn(rows_.layout().encoding), rows_.layout().wrap}); break;
    case 'h':
      // The mode is switched first, as last_top() and the lines below go by the new one. Hex needs
      // a top on a multiple of 16, text one at a row's start.
      hex_ = !hex_;
      known_last_top_.reset();
      top_ = hex_ ? hex_row_of(top_) : rows_.row_holding(top_);
      top_number_.reset();
      break;
    default: break;
  }
  return true;
}

bool viewer_screen::take_extended_key(char scan) {
  number_.clear();
  switch (scan) {
    case keyboard::scan::f10:
    case keyboard::scan::f3: return false;
    case keyboard::scan::f1: show_help(); break;
    case keyboard::scan::f2: return take_plain_key('w');
    case keyboard::scan::f4: return take_plain_key('h');
    case keyboard::scan::f7: return take_plain_key('/');
    case keyboard::scan::f8: return take_plain_key('e');
    case keyboard::scan::up: up(1); break;
    case keyboard::scan::down: down(1); break;
    case keyboard::scan::left:
      // In hex and wrapped rows nothing lies off to the side, so left and right turn pages
      // instead.
      if (hex_ || rows_.layout().wrap)
        up(text_rows_shown);
      else
        first_column_ = std::max(0, first_column_ - sideways_step);
      break;
    case keyboard::scan::right:
      if (hex_ || rows_.layout().wrap)
        down(text_rows_shown);
      else
        first_column_ += sideways_step;
      break;
    case keyboard::scan::page_up: up(text_rows_shown); break;
    case keyboard::scan::page_down: down(text_rows_shown); break;
    case keyboard::scan::home: go_to_start(); break;
    case keyboard::scan::end: go_to_end(); break;
    default: break;
  }
  return true;
}

bool viewer_screen::take_key() {
  const char key = keyboard::read_key();
  message_.clear();
  // A zero announces an extended key, whose scan code is the next read.
  if (key != 0) return take_plain_key(key);
  return take_extended_key(keyboard::read_key());
}

// Blanks the page, says which file could not be read and waits for one key, taking both halves of
// an extended one. Returns 1 for the failure.
int show_failure(std::string_view name) {
  for (int r = 1; r <= text_rows_shown; ++r) draw_text_row(r, {}, std::nullopt);
  const std::string said = std::string(" Не могу прочитать файл "_cp866) + std::string(name);
  for (std::size_t i = 0; i < said.size() && i < video::columns; ++i)
    video::put_char(static_cast<int>(i) + 1, 1, static_cast<std::uint8_t>(said[i]));
  put_status(" Нажмите любую клавишу"_cp866);
  if (keyboard::read_key() == 0) keyboard::read_key();
  return 1;
}

}  // namespace

namespace {

int view(text_rows& rows, const std::string& name, const viewer_options& options) {
  // An encoding from the options wins over recognition. Setting the layout restarts the count, so
  // it comes before the first slice.
  rows.set_layout({options.encoding.value_or(recognised_encoding(rows)), true});
  // A small file is counted whole before its first screen.
  rows.count_some();
  viewer_screen screen(rows, name);
  for (;;) {
    screen.draw();
    screen.count_while_idle();
    if (!screen.take_key()) return 0;
  }
}

// Must run before anything is drawn, the failure page included. It ends in a runtime error when
// the screen's backend did not start whole.
void start_screen() {
  if (!platform::active_backend().started_whole()) platform::runtime_error(platform::heap_overflow);
  video::set_mode3();
  video::set_cursor_shape(video::hidden_cursor);
}

}  // namespace

int run_viewer(std::string_view dos_path, const viewer_options& options) {
  start_screen();
  const std::string name = options.shown_name ? std::string(*options.shown_name) : last_component(dos_path);
  text_rows rows;
  if (rows.open(dos_path) != dos::error::none) return show_failure(name);
  return view(rows, name, options);
}

int run_viewer(platform::stream file, std::int64_t size, const viewer_options& options) {
  start_screen();
  text_rows rows;
  // The stream is handed over to the rows, and without a name in the options the status row shows
  // none.
  rows.open(std::move(file), size);
  return view(rows, options.shown_name ? std::string(*options.shown_name) : std::string(), options);
}

}  // namespace viewer
