// The DOS system date and clock and the run-time library's delay.
#pragma once

namespace dos_clock {

struct date {
  int year;
  int month;         // 1 to 12
  int day;           // 1 to 31
  int day_of_week;   // 0 Sunday to 6 Saturday
};

struct time {
  int hour;
  int minute;
  int second;
  int hundredths;
};

date today();
time now();

// Screen changes are shown before the wait begins.
void delay(int milliseconds);

}  // namespace dos_clock
