/*
 * Shows one month at a time in a box over the text screen, weekdays down the side and weeks
 * across. The constructor saves the cells and the console window, then takes today's date from the
 * clock; run() draws, waits for a key and steps the month until Esc or Alt+X; the destructor
 * restores window and cells. The layout rests on day_of_week(), 1 for Monday to 7 for Sunday,
 * which decides the row of each number and how many columns the month needs.
 */
#include "reformatter/screens/internal/calendar_popup.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/cp866.h"
#include "platform/screen/clock.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "reformatter/screens/internal/screen_cells.h"
#include "reformatter/screens/popups.h"

namespace reformatter {
namespace {

// The window the box is drawn in, and the cells saved under it: the box is
// never wider than 23 columns.
constexpr int window_left = 7, window_top = 7, window_right = 35, window_bottom = 16;
constexpr int saved_right = 34;

using console::black, console::cyan, console::light_grey, console::light_red, console::yellow;

constexpr std::array<int, 12> days_per_month = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<std::string_view, 12> month_names = {
    " Январь "_cp866,  " Февраль "_cp866, " Март "_cp866,     " Апрель "_cp866,
    " Май "_cp866,     " Июнь "_cp866,    " Июль "_cp866,     " Август "_cp866,
    " Сентябрь "_cp866, " Октябрь  "_cp866, " Ноябрь "_cp866, " Декабрь "_cp866,
};

constexpr std::array<std::string_view, 7> weekday_names = {
    "Пон"_cp866, "Втр"_cp866, "Срд"_cp866, "Чтв"_cp866, "Птн"_cp866, "Сбт"_cp866, "Вск"_cp866,
};

struct day_and_month {
  int day;
  int month;
};
// Day first: {8, 3} is 8 March. There is no year, so the dates hold in every year shown.
constexpr std::array<day_and_month, 9> holidays = {{
    {1, 1}, {2, 1}, {7, 1}, {8, 3}, {1, 5}, {2, 5}, {9, 5}, {12, 6}, {7, 11},
}};

bool is_holiday(int day, int month) {
  return std::ranges::any_of(holidays, [&](day_and_month h) { return h.day == day && h.month == month; });
}

// A number right-aligned in two columns.
std::string two_columns(int value) {
  const std::string digits = std::to_string(value);
  return digits.size() >= 2 ? digits : " " + digits;
}

// Uses the glyph's first byte only, which is enough in CP866, where a character is one byte. The
// count must not be negative.
std::string repeated(std::string_view glyph, int count) {
  return std::string(static_cast<std::size_t>(count), glyph.front());
}

int row_colour(int weekday) { return weekday == 7 ? light_red : weekday == 6 ? yellow : black; }

void set_colours(int foreground, int background) {
  console::set_text_attr(static_cast<std::uint8_t>(foreground | background << 4));
}

}  // namespace

// Counts months from March, with January and February as months 11 and 12 of the year before, so a
// leap day comes last. 1 January 2000 becomes month 11 of 1999: 28 + 1 + 99 + 24 + 4 - 38 = 118,
// and 118 % 7 = 6, Saturday.
int day_of_week(int day, int month, int year) {
  if (month < 3) {
    month += 10;
    --year;
  } else {
    month -= 2;
  }
  const int c = year / 100;
  const int y = year % 100;
  int w = ((26 * month - 2) / 10 + day + y + y / 4 + c / 4 - 2 * c) % 7;
  if (w == 0) w = 7;
  // The remainder keeps the sign of a negative sum: 1 March 1900 gives -31 % 7 = -3, and adding 7
  // makes it 4, Thursday.
  if (w < 0) w += 7;
  return w;
}

calendar_popup::calendar_popup() {
  copy_area(visible_page, spare_page, window_left, window_top, saved_right, window_bottom);
  saved_left_ = console::window_left();
  saved_top_ = console::window_top();
  saved_right_ = console::window_right();
  saved_bottom_ = console::window_bottom();
  console::window(window_left, window_top, window_right, window_bottom);
  const dos_clock::date today = dos_clock::today();
  year_ = today.year;
  month_ = today.month;
  today_ = today.day;
}

// A destructor is noexcept unless declared otherwise; this lets an exception from the calls below
// pass on instead of ending the program.
calendar_popup::~calendar_popup() noexcept(false) {
  console::window(saved_left_, saved_top_, saved_right_, saved_bottom_);
  copy_area(spare_page, visible_page, window_left, window_top, saved_right, window_bottom);
}

void calendar_popup::draw_month() {
  const int first = day_of_week(1, month_, year_);
  // Every fourth year is a leap year here, the century years included.
  days_in_month_ = days_per_month[month_ - 1] + (year_ % 4 == 0 && month_ == 2 ? 1 : 0);
  const int last = day_of_week(days_in_month_, month_, year_);
  const std::string title = std::string(month_names[month_ - 1]) + two_columns(year_ % 100) + " ";

  std::array<int, 8> cells{};
  // Each weekday before the 1st starts with one blank cell, so the largest count is the number of
  // week columns. In January 2000, from a Saturday, Monday has one blank and five days: 6 columns,
  // an inner width of 21.
  for (int w = 1; w < first; ++w) cells[w] = 1;
  for (int d = 1; d <= days_in_month_; ++d) ++cells[day_of_week(d, month_, year_)];
  const int weeks = std::max(1, *std::ranges::max_element(cells));
  const int inner_width = 3 * weeks + 3;
  const int title_width = static_cast<int>(title.size());

  // A narrower month must leave nothing of a wider one.
  copy_area(spare_page, visible_page, window_left, window_top, saved_right, window_bottom);
  console::go_to_xy(1, 1);
  set_colours(black, light_grey);
  console::write("┌"_cp866);
  console::write(repeated("─"_cp866, (inner_width - title_width) / 2));
  console::write(title);
  // Rounds up where the left side rounds down, so that both fill the space exactly: 3 is split
  // into 1 and 2.
  console::write(repeated("─"_cp866, (inner_width + 1 - title_width) / 2));
  console::write_line("┐"_cp866);

  for (int w = 1; w <= 7; ++w) {
    set_colours(black, light_grey);
    console::write("│"_cp866);
    set_colours(row_colour(w), light_grey);
    console::write(weekday_names[w - 1]);
    if (w < first) console::write("   ");
    for (int d = 1; d <= days_in_month_; ++d) {
      if (day_of_week(d, month_, year_) != w) continue;
      set_colours(row_colour(w), light_grey);
      console::write(" ");
      // Only the day's number is compared, so the mark also appears in other months. A holiday
      // colours just the two cells of its number.
      set_colours(is_holiday(d, month_) ? light_red : row_colour(w), d == today_ ? cyan : light_grey);
      console::write(two_columns(d));
    }
    set_colours(black, light_grey);
    // Weekdays after the month's last day have no number in the last week; the blank keeps the
    // right edge straight.
    if (w > last) console::write("   ");
    console::write_line("│"_cp866);
  }

  console::write("└"_cp866);
  console::write(repeated("─"_cp866, inner_width));
  console::write_line("┘"_cp866);
}

void calendar_popup::run() {
  for (;;) {
    draw_month();
    const char key = keyboard::read_key();
    if (key == keyboard::escape) return;
    if (key != 0) continue;
    switch (keyboard::read_key()) {
      case keyboard::scan::alt_x:
        return;
      case keyboard::scan::up:
        if (--month_ < 1) {
          month_ = 12;
          --year_;
        }
        break;
      case keyboard::scan::down:
        if (++month_ > 12) {
          month_ = 1;
          ++year_;
        }
        break;
      default:
        break;
    }
  }
}

void run_calendar() {
  // Destroyed on return, which restores the screen under the box.
  const auto calendar = std::make_unique<calendar_popup>();
  calendar->run();
}

}  // namespace reformatter
