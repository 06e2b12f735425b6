// The desk calculator the menu opens with F3: one accumulator and one
// pending operation, as on a pocket calculator.
#pragma once

#include <cstdint>
#include <string>

namespace reformatter {

class calculator_popup {
 public:
  // Saves the cells under the keypad, draws it and clears.
  calculator_popup();
  // Puts the saved cells back.
  ~calculator_popup();
  calculator_popup(const calculator_popup&) = delete;
  calculator_popup& operator=(const calculator_popup&) = delete;

  // `key` is the first byte read from the keyboard; the scan code of an
  // extended key is read here.
  void handle_key(char key);
  void clear();
  void refresh();
  // Keys until Esc.
  void run();

 private:
  enum : std::uint8_t { fresh = 0, entering = 1, error = 2 };

  void begin_entry();
  void complete_pending(std::uint8_t operation, bool percent);
  void show_result(double result);
  void enter_error();
  double display_value() const;

  std::uint8_t state_ = fresh;
  std::string display_ = "0";
  char sign_ = ' ';
  std::uint8_t pending_ = '=';
  double accumulator_ = 0;
};

}  // namespace reformatter
