// The month calendar the menu opens with F4.
#pragma once

#include "reformatter/core/text_job.h"

namespace reformatter {

// 1 Monday to 7 Sunday.
int day_of_week(int day, int month, int year);

// A month box over the left of the menu, from today's month on; Up and Down
// step through the months, Esc or Alt-X closes it.
class calendar_popup : public base_object {
 public:
  // Saves the cells under the box and reads today's date.
  calendar_popup();
  // Puts back the cells and the console window.
  ~calendar_popup() noexcept(false) override;
  calendar_popup(const calendar_popup&) = delete;
  calendar_popup& operator=(const calendar_popup&) = delete;

  // Draws the month and follows the keys until the calendar is closed.
  virtual void run();
  virtual void draw_month();

 private:
  int year_ = 0;
  int month_ = 1;
  int days_in_month_ = 31;
  int saved_left_ = 1, saved_top_ = 1, saved_right_ = 80, saved_bottom_ = 25;
  int today_ = 1;
};

}  // namespace reformatter
