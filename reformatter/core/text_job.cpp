#include "reformatter/core/text_job.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <span>
#include <string_view>

#include "platform/dos/links.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "reformatter/core/file_exists.h"
#include "reformatter/core/internal/backup_name.h"
#include "reformatter/core/program_state.h"

namespace reformatter {

namespace {

void check(int dos_error) {
  if (dos_error != dos::error::none) platform::runtime_error(dos_error);
}

// The backup takes the name of an older backup, which goes first; what is
// no plain file there (a link, a directory, a FIFO) is neither deleted nor
// replaced, and stops the job as a file that cannot be opened does.
void refuse_unless_plain_or_missing(std::string_view name) {
  dos::name_holds holds{};
  check(dos::what_name_holds(name, holds));
  if (holds == dos::name_holds::other) platform::runtime_error(dos::error::access_denied);
}

constexpr int box_left = 25, box_top = 7, box_right = 54, box_bottom = 15;
// The cells saved under a box reach one row below it.
constexpr int saved_bottom = 16;
constexpr int spare_page = 1;

void save_box_area() {
  constexpr std::size_t row_bytes = (box_right - box_left + 1) * 2;
  for (int row = box_top; row <= saved_bottom; ++row)
    video::memory().copy(video::cell_offset(spare_page, box_left, row),
                         video::cell_offset(0, box_left, row), row_bytes);
}

// Yellow on red, every line but the last followed by a line end so that the
// window never scrolls; the window and colours go back to the menu's.
void draw_box(std::span<const std::string_view> lines) {
  save_box_area();
  console::window(box_left, box_top, box_right, box_bottom);
  console::text_background(4);
  console::text_color(14);
  console::clear_screen();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 < lines.size())
      console::write_line(lines[i]);
    else
      console::write(lines[i]);
  }
  console::window(1, 1, video::columns, video::rows);
  console::text_background(3);
  console::text_color(1);
}

constexpr int progress_row = 17;
constexpr int progress_width = 78;
constexpr std::uint8_t progress_square = 0xFE;

int squares_for(std::uint64_t done, std::uint64_t size) {
  const double n = static_cast<double>(done) / static_cast<double>(size) * 78.0;
  return n >= progress_width ? progress_width : static_cast<int>(n);
}

// The first count of characters at which squares_for reaches `column`,
// found near the exact quotient and settled against the floating-point
// formula itself, so that the bar matches it square for square.
std::uint64_t characters_for(int column, std::uint64_t size) {
  std::uint64_t done = (static_cast<std::uint64_t>(column) * size + progress_width - 1) / progress_width;
  while (done > 0 && squares_for(done - 1, size) >= column) --done;
  while (squares_for(done, size) < column) ++done;
  return done;
}

}  // namespace

text_job::text_job() : uncaught_at_start_(std::uncaught_exceptions()) {}

text_job::text_job(init_t) : text_job() {
  locate_file();
  auto& s = state();
  if (!backup_name_usable(real_file_name_, s.backup_name)) refuse_backup();
  refuse_unless_plain_or_missing(s.backup_name);
  if (file_exists(s.backup_name)) set_old_backup_aside();
  try {
    check(dos::rename(real_file_name_, s.backup_name));
    renamed_ = true;
    open_source(s.backup_name);
    target.create_like(real_file_name_, s.backup_name);
    target.end_lines_as(source.kind());
  } catch (...) {
    put_original_back();
    throw;
  }
}

text_job::~text_job() noexcept(false) {
  const bool unwinding = std::uncaught_exceptions() > uncaught_at_start_;
  if (unwinding) {
    // A target the operation has closed is complete and stays.
    if (target.is_open())
      put_original_back();
    else if (!old_backup_.empty())
      dos::erase(old_backup_);
    source.discard();
  } else {
    try {
      source.close();
      target.close();
    } catch (...) {
      put_original_back();
      console::window(1, 1, video::columns, video::rows);
      throw;
    }
    if (!old_backup_.empty()) check(dos::erase(old_backup_));
  }
  console::window(1, 1, video::columns, video::rows);
}

void text_job::open_source(std::string_view dos_name) {
  auto& s = state();
  source.open_read(dos_name);
  if (s.forced_encoding) source.read_as(*s.forced_encoding);
  s.encoding_read = source.encoding();
  s.line_ends_read = source.kind();
  s.stray_bytes = 0;
}

text_encoding text_job::encoding_of_file() {
  const auto& s = state();
  if (s.forced_encoding) return *s.forced_encoding;
  text_file file;
  file.open_read(s.file_name);
  const text_encoding found = file.encoding();
  file.close();
  return found;
}

void text_job::start_line_pass() {
  line.clear();
  prev_line.clear();
  chars_done = 0;
  heading = new_paragraph = false;
}

void text_job::locate_file() {
  auto& s = state();
  check(dos::resolve_links(s.file_name, real_file_name_));
  s.backup_name = backup_name_of(real_file_name_);
  if (dos::find_first(real_file_name_, dos::attribute::archive, file_info) != dos::error::none)
    file_info = {};
}

// Until the target is complete the only full copy is the backup;
// whatever stopped the job, the file goes back under its own name, and the
// backup before it under the backup's.
void text_job::put_original_back() noexcept {
  source.discard();
  target.discard();
  const auto& s = state();
  if (renamed_) {
    renamed_ = false;
    dos::erase(real_file_name_);
    dos::rename(s.backup_name, real_file_name_);
  }
  if (!old_backup_.empty()) dos::rename(old_backup_, s.backup_name);
  old_backup_.clear();
}

// The old backup is not deleted before the new text is complete: it waits
// under the first free name of NAME.BA0 to NAME.BA9 (a rename never
// replaces an entry, nor follows a link at either name).
void text_job::set_old_backup_aside() {
  const std::string& backup = state().backup_name;
  std::string aside = backup;
  for (char digit = '0'; digit <= '9'; ++digit) {
    aside.back() = digit;
    const int result = dos::rename(backup, aside);
    if (result == dos::error::none) {
      old_backup_ = aside;
      return;
    }
    if (result != dos::error::access_denied) platform::runtime_error(result);
  }
  platform::runtime_error(dos::error::access_denied);
}

void text_job::refuse_backup() {
  const auto& s = state();
  const bool same_file = s.backup_name.size() <= max_name_length;
  const std::string_view lines[] = {
      " ╔══════════════════════════╗"_cp866,
      " ║  Копию .BAK не сделать:  ║"_cp866,
      same_file ? " ║  ее имя - имя самого     ║"_cp866 : " ║  ее имя длиннее 79       ║"_cp866,
      same_file ? " ║  файла.                  ║"_cp866 : " ║  знаков.                 ║"_cp866,
      " ║                          ║"_cp866,
      " ║  Файл не тронут.         ║"_cp866,
      " ║  Переименуйте его.       ║"_cp866,
      " ║                          ║"_cp866,
      " ╚══════════════════════════╝"_cp866,
  };
  refuse(lines);
}

void text_job::refuse(std::span<const std::string_view> reason_box) {
  draw_box(reason_box);
  if (keyboard::read_key() == 0) keyboard::read_key();
  platform::runtime_error(backup_refused);
}

void text_job::show_usage_box() {
  static constexpr std::string_view lines[] = {
      " ╔══════════════════════════╗"_cp866,
      " ║Программа  переформатирует║"_cp866,
      " ║   текст в удобочитаемый  ║"_cp866,
      " ║   формат.  ЗАПУСК:       ║"_cp866,
      " ║QAX_TEXT.EXE имя_файла.TXT║"_cp866,
      " ║  на выходе .TXT и .BAK   ║"_cp866,
      " ║                          ║"_cp866,
      " ║      ФАЙЛ HЕ HАЙДЕH!     ║"_cp866,
      " ╚══════════════════════════╝"_cp866,
  };
  draw_box(lines);
}

void text_job::show_progress() {
  platform::check_stop();
  if (chars_done >= next_square_at_) advance_progress_bar();
}

void text_job::advance_progress_bar() {
  const std::uint64_t size = file_info.size;
  if (size == 0) {
    next_square_at_ = std::numeric_limits<std::uint64_t>::max();
    return;
  }
  const int n = squares_for(chars_done, size);
  for (int column = std::max(2, drawn_column_ + 1); column <= n; ++column)
    video::put_char(column, progress_row, progress_square);
  drawn_column_ = std::max(drawn_column_, n);
  if (const auto& watcher = state().progress_watcher) watcher(chars_done, size);
  next_square_at_ = drawn_column_ >= progress_width ? std::numeric_limits<std::uint64_t>::max()
                                                    : characters_for(drawn_column_ + 1, size);
}

}  // namespace reformatter
