/*
 * Checks the calendar through the screen it shows while waiting for a key. A helper object sets
 * the clock, fills the screen with dots, plays the keys until the script runs out and copies the
 * text and colours of the rows; the tests then read the box, its colours and the marked day from
 * those copies. The weekday arithmetic is tested on its own, without a screen.
 */
#include "reformatter/screens/internal/calendar_popup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"

namespace reformatter {
namespace {

namespace scan = keyboard::scan;
using platform::key_script;

TEST(calendar_popup, day_of_week_counts_from_monday) {
  struct date_case {
    int day, month, year, weekday;
  };
  // The two 1900 dates are 59 days apart, 31 in January and 28 in February: Monday plus 59 % 7 = 3
  // days is Thursday. For 1 March 1900 the sum inside is negative, so the correction of the
  // remainder is tested too.
  for (const auto& c : std::vector<date_case>{
           {1, 1, 2000, 6}, {29, 2, 2000, 2}, {31, 12, 1999, 5}, {1, 1, 1900, 1}, {1, 3, 1900, 4},
           {1, 2, 2010, 1}, {24, 12, 2026, 4}, {7, 11, 1917, 3}, {4, 7, 1776, 4}})
    EXPECT_EQ(day_of_week(c.day, c.month, c.year), c.weekday) << c.day << "." << c.month << "." << c.year;
}

// The screen while the calendar waits for a key after `keys`, the calendar
// having opened on `today`.
struct open_calendar {
  // Indexed by screen row from 1; element 0 stays empty.
  std::array<std::string, video::rows + 1> text;
  std::array<std::vector<std::uint8_t>, video::rows + 1> attributes;

  open_calendar(dos_clock::date today, key_script keys = {}) {
    auto& machine = platform::use_headless(std::move(keys));
    // Has to come before the calendar is created, since its constructor reads the clock.
    machine.set_clock(today, {12, 0, 0, 0});
    video::memory().fill_cells(0, video::columns * video::rows, '.', 0x17);
    calendar_popup calendar;
    // The month is drawn before each key is read, so when the script runs out the last one is on
    // screen. The calendar outlives the exception, and the rows are copied before its destructor
    // restores the dots.
    EXPECT_THROW(calendar.run(), platform::script_exhausted);
    for (int row = 1; row <= video::rows; ++row) {
      text[row] = platform::row_text(row);
      attributes[row] = platform::row_attributes(row);
    }
  }

  // The box's rows from row 7, column 7, `width` cells wide.
  std::vector<std::string> box(int width) const {
    std::vector<std::string> rows;
    for (int row = 7; row <= 15; ++row) rows.push_back(cells(row, 7, 6 + width));
    return rows;
  }

  // Columns and bytes differ, as a frame glyph takes three bytes in UTF-8 and a Cyrillic letter
  // two. The row is therefore walked from column 1, a character at a time.
  std::string cells(int row, int from, int to) const {
    std::string out;
    std::size_t pos = 0;
    for (int column = 1; column <= to; ++column) {
      const std::size_t start = pos;
      pos += utf8_length(text[row][pos]);
      if (column >= from) out += text[row].substr(start, pos - start);
    }
    return out;
  }

  // Letters for the attributes of cells: 0 black, Y yellow, R light red on
  // light grey; T and H black and light red on cyan; . anything else.
  std::string colours(int row, int from, int to) const {
    std::string out;
    for (int column = from; column <= to; ++column) {
      switch (attributes[row][column - 1]) {
        case 0x70: out += '0'; break;
        case 0x7E: out += 'Y'; break;
        case 0x7C: out += 'R'; break;
        case 0x30: out += 'T'; break;
        case 0x3C: out += 'H'; break;
        default: out += '.'; break;
      }
    }
    return out;
  }

  // The cells of the box on cyan, as text.
  std::string marked() const {
    // Looks at the background bits alone, so a holiday on cyan counts too. The range is that of
    // the widest box, without its top and bottom rows.
    std::string out;
    for (int row = 8; row <= 14; ++row)
      for (int column = 7; column <= 29; ++column)
        if ((attributes[row][column - 1] & 0x70) == 0x30) out += cells(row, column, column);
    return out;
  }

  static std::size_t utf8_length(char lead) {
    // Where char is signed, a lead byte above 0x7F would be negative and pass for a character of
    // one byte.
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  }
};

TEST(calendar_popup, a_month_of_31_days_from_a_saturday_spans_six_weeks) {
  const open_calendar screen({2000, 1, 21, 5});
  EXPECT_EQ(screen.box(23), (std::vector<std::string>{
                                "┌───── Январь  0 ─────┐",
                                "│Пон     3 10 17 24 31│",
                                "│Втр     4 11 18 25   │",
                                "│Срд     5 12 19 26   │",
                                "│Чтв     6 13 20 27   │",
                                "│Птн     7 14 21 28   │",
                                "│Сбт  1  8 15 22 29   │",
                                "│Вск  2  9 16 23 30   │",
                                "└─────────────────────┘",
                            }));
  // Holidays in light red, Saturday's numbers yellow, Sunday's red, today
  // on cyan; the frame and the blanks after the days black.
  EXPECT_EQ(screen.colours(8, 7, 29), std::string(23, '0'));
  // Friday: 7 January is a holiday and the 21st is today. The first week has no Friday, so the 7
  // stands in the second column of numbers.
  EXPECT_EQ(screen.colours(12, 7, 29), "00000000RR0000TT0000000");
  // Saturday: the name and the blanks before the numbers are yellow too, while the holiday on 1
  // January is red in its two cells only.
  EXPECT_EQ(screen.colours(13, 7, 29), "0YYYYRRYYYYYYYYYYYY0000");
  EXPECT_EQ(screen.colours(14, 7, 29), "0RRRRRRRRRRRRRRRRRR0000");
  // Beside and under the box the screen is as it was.
  for (int row = 7; row <= 16; ++row) EXPECT_EQ(screen.cells(row, 30, 80), std::string(51, '.')) << row;
  EXPECT_EQ(screen.text[16], std::string(80, '.'));
}

TEST(calendar_popup, a_narrower_month_leaves_nothing_of_a_wider_one) {
  // March 2010 spans five weeks; February, from a Monday, four.
  const open_calendar screen({2010, 3, 8, 1}, key_script().extended(scan::up));
  EXPECT_EQ(screen.box(17), (std::vector<std::string>{
                                "┌─ Февраль 10 ──┐",
                                "│Пон  1  8 15 22│",
                                "│Втр  2  9 16 23│",
                                "│Срд  3 10 17 24│",
                                "│Чтв  4 11 18 25│",
                                "│Птн  5 12 19 26│",
                                "│Сбт  6 13 20 27│",
                                "│Вск  7 14 21 28│",
                                "└───────────────┘",
                            }));
  // The five-week box reached column 26 and this one ends at 23, so leftovers would show from
  // column 24.
  for (int row = 7; row <= 16; ++row) EXPECT_EQ(screen.cells(row, 24, 80), std::string(57, '.')) << row;
  EXPECT_EQ(screen.marked(), " 8");
  // 8 February matches today by its number but is no holiday, unlike 8 March, hence T and not H.
  EXPECT_EQ(screen.colours(8, 7, 23), "00000000TT0000000");
}

TEST(calendar_popup, todays_number_is_marked_in_every_month_that_has_it) {
  // 31 January 2000 is a Monday, 31 March a Friday; February has no 31st.
  EXPECT_EQ(open_calendar({2000, 1, 31, 1}).marked(), "31");
  EXPECT_EQ(open_calendar({2000, 1, 31, 1}, key_script().extended(scan::down)).marked(), "");
  EXPECT_EQ(open_calendar({2000, 1, 31, 1}, key_script().extended(scan::down).extended(scan::down)).marked(),
            "31");
  // A holiday that is today: light red on cyan.
  const open_calendar new_year({2001, 1, 1, 1});
  EXPECT_EQ(new_year.marked(), " 1");
  EXPECT_EQ(new_year.colours(8, 12, 13), "HH");
}

TEST(calendar_popup, up_and_down_step_through_months_and_years) {
  struct step_case {
    dos_clock::date today;
    key_script keys;
    std::string title;
  };
  // The dashes check the number of weeks as well. December 1999 spans 5, an inner width of 18; the
  // title takes 12, which leaves three dashes on each side.
  const std::vector<step_case> cases = {
      // December 1999 and 1995 span five weeks.
      {{2000, 1, 15, 6}, key_script().extended(scan::up), "┌─── Декабрь 99 ───┐"},
      {{1999, 12, 15, 3}, key_script().extended(scan::down), "┌───── Январь  0 ─────┐"},
      {{1995, 12, 21, 4}, {}, "┌─── Декабрь 95 ───┐"},
      {{2005, 1, 5, 3}, {}, "┌───── Январь  5 ─────┐"},
      {{2005, 9, 5, 1}, {}, "┌── Сентябрь  5 ───┐"},
      {{2005, 10, 5, 3}, {}, "┌──── Октябрь   5 ────┐"},
      {{2000, 1, 15, 6}, key_script().extended(scan::up).extended(scan::down), "┌───── Январь  0 ─────┐"},
      // Any other key leaves the month as it was.
      {{2000, 1, 15, 6}, key_script().key('x').enter().extended(scan::f1).extended(scan::left),
       "┌───── Январь  0 ─────┐"},
  };
  for (const auto& c : cases) {
    const open_calendar screen(c.today, c.keys);
    const std::string top = screen.text[7];
    // Cuts the row from corner to corner, since the box width differs by month; the size is added
    // to take in all the bytes of the right corner.
    EXPECT_EQ(top.substr(top.find("┌"), top.find("┐") + std::string("┐").size() - top.find("┌")), c.title)
        << c.today.year << "-" << c.today.month;
  }
}

TEST(calendar_popup, february_has_29_days_in_every_fourth_year_century_years_included) {
  struct leap_case {
    int year;
    bool has_29th;
  };
  for (const auto& c : std::vector<leap_case>{{2000, true}, {1900, true}, {2100, true}, {2024, true}, {2001, false},
                                              {2026, false}}) {
    // The weekday given is not the true one for each year; the calendar takes only year, month and
    // day from the clock.
    const open_calendar screen({c.year, 2, 10, 1});
    std::string days;
    for (int row = 8; row <= 14; ++row) days += screen.cells(row, 7, 29);
    // The title row was left out above, so a year cannot match. The blank is the one written
    // before each number.
    EXPECT_EQ(days.find(" 29") != std::string::npos, c.has_29th) << c.year;
  }
}

}  // namespace
}  // namespace reformatter
