/*
 * Runs a pocket-style calculator over the text screen. Keys go one at a time through handle_key(),
 * which edits the number as text or hands an operation key to complete_pending(); that finishes
 * the operation already waiting, shows the result and leaves the new one waiting. The number on
 * display is the working value: results are formatted into it and the accumulator is read back
 * from it. The state tells whether the next digit starts a number, extends one or is refused after
 * an error.
 */
#include "reformatter/screens/calculator_popup.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "reformatter/screens/internal/calculator_keypad.h"
#include "reformatter/screens/internal/screen_cells.h"
#include "reformatter/screens/popups.h"

namespace reformatter {
namespace {

// The calculator keeps what it covers in a page of its own, so that it never
// meets what the other pop-ups keep.
constexpr int keypad_save_page = 3;
constexpr int saved_left = 6, saved_top = 5, saved_right = 36, saved_bottom = 20;

constexpr std::size_t display_capacity = number_right - number_left + 1;
// Results from this magnitude on have more integer digits than the display.
constexpr double too_large = 1e15;
constexpr int decimals = 10;

namespace operation {
// Each code is also the character refresh() shows as the pending operation, so a changed value
// changes the screen too.
constexpr std::uint8_t square = '2', arctangent = 0x80, cosine = 0x8A, sine = 0x91, square_root = 0xFB;
}

// Sign keys: the underscore, and "ё" where a Cyrillic layout has it.
constexpr char sign_key = '_';
constexpr char sign_key_cyrillic = static_cast<char>(0xF1);

bool is_function(std::uint8_t code) {
  return code == operation::square || code == operation::arctangent || code == operation::cosine ||
         code == operation::sine || code == operation::square_root;
}

double apply_function(std::uint8_t code, double x) {
  switch (code) {
    case operation::square:
      return x * x;
    case operation::arctangent:
      return std::atan(x);
    case operation::cosine:
      return std::cos(x);
    case operation::sine:
      return std::sin(x);
    default:
      return std::sqrt(x);  // a negative number gives NaN, shown as the error
  }
}

std::uint8_t operation_of_scan(char scan) {
  switch (scan) {
    case keyboard::scan::f1:
      return operation::sine;
    case keyboard::scan::f2:
      return operation::cosine;
    case keyboard::scan::f3:
      return operation::arctangent;
    case keyboard::scan::f4:
      return operation::square;
    case keyboard::scan::f5:
      return operation::square_root;
    default:
      // Any other extended key passes as its own scan code: the arrow up becomes "H", which
      // completes what was pending but computes nothing itself.
      return static_cast<std::uint8_t>(scan);
  }
}

}  // namespace

calculator_popup::calculator_popup() {
  // The copy has to come before the drawing, or the destructor would put back the keypad itself.
  copy_area(visible_page, keypad_save_page, saved_left, saved_top, saved_right, saved_bottom);
  draw_keypad();
  clear();
}

calculator_popup::~calculator_popup() {
  copy_area(keypad_save_page, visible_page, saved_left, saved_top, saved_right, saved_bottom);
}

// The accumulator keeps its old value: with "=" pending, nothing reads it before
// complete_pending() overwrites it.
void calculator_popup::clear() {
  state_ = fresh;
  display_ = "0";
  sign_ = ' ';
  pending_ = '=';
}

void calculator_popup::begin_entry() {
  if (state_ != fresh) return;
  state_ = entering;
  display_ = "0";
  sign_ = ' ';
}

void calculator_popup::enter_error() {
  state_ = error;
  display_ = "Error";
  sign_ = ' ';
}

double calculator_popup::display_value() const {
  double value = 0;
  const char* end = display_.data() + display_.size();
  const auto [stop, failed] = std::from_chars(display_.data(), end, value);
  if (failed != std::errc{} || stop != end) return 0;
  return sign_ == '-' ? -value : value;
}

// The magnitude is tested before anything is formatted, and the text goes
// into a buffer that the largest number below it fills exactly, so that no
// result can overrun it.
void calculator_popup::show_result(double result) {
  if (!std::isfinite(result) || std::fabs(result) >= too_large) {
    enter_error();
    return;
  }
  if (result == 0) result = 0;  // no "-" for a negative zero
  // Sign, integer digits, point and decimals: 27 characters. The largest double under 1e15 is
  // 999999999999999.875, so formatting it to ten decimals cannot round up to a sixteenth integer
  // digit.
  char text[1 + 15 + 1 + decimals];
  const auto [end, failed] = std::to_chars(text, text + sizeof text, result, std::chars_format::fixed, decimals);
  if (failed != std::errc{}) {
    enter_error();
    return;
  }
  std::string_view digits(text, static_cast<std::size_t>(end - text));
  sign_ = digits.front() == '-' ? '-' : ' ';
  if (sign_ == '-') digits.remove_prefix(1);
  // The point is always in the text and stops the search before the zeros of a whole number:
  // "100.0000000000" becomes "100." and then "100".
  digits.remove_suffix(digits.size() - (digits.find_last_not_of('0') + 1));
  if (digits.back() == '.') digits.remove_suffix(1);
  // Cut, not rounded: 1234567/7 is formatted as 176366.7142857143 and shown as 176366.71428571.
  display_ = digits.substr(0, display_capacity);
}

// Applies the operation typed earlier; the one just typed is only stored. Without a new number a
// pending + - * / is simply replaced, so "5+*3=" is 15, while a pending function works on the
// accumulator: 9, F5, = gives 3.
void calculator_popup::complete_pending(std::uint8_t operation, bool percent) {
  if (state_ == entering) {
    // Set before the result is shown, since show_result() may change the state to error and that
    // must last.
    state_ = fresh;
    double x = display_value();
    if (percent) {
      // For + and - the percentage is taken of the accumulator: 100+10% adds 100 * 10 / 100 = 10.
      // For * and / it is a plain fraction, so 50*10% multiplies by 0.1.
      if (pending_ == '+' || pending_ == '-') x = accumulator_ * x / 100;
      if (pending_ == '*' || pending_ == '/') x = x / 100;
    }
    switch (pending_) {
      case '+':
        show_result(accumulator_ + x);
        break;
      case '-':
        show_result(accumulator_ - x);
        break;
      case '*':
        show_result(accumulator_ * x);
        break;
      case '/':
        if (x == 0)
          enter_error();
        else
          show_result(accumulator_ / x);
        break;
      default:
        if (is_function(pending_)) show_result(apply_function(pending_, x));
        break;
    }
  } else if (is_function(pending_)) {
    show_result(apply_function(pending_, accumulator_));
  }
  pending_ = operation;
  // Read back from the display, so later steps use the number as shown: 1/3= and then *3= gives
  // 0.9999999999. After an error this is 0.
  accumulator_ = display_value();
}

void calculator_popup::handle_key(char key) {
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  if (key == keyboard::enter) key = '=';
  if (state_ == error && key != 'C') {
    // The scan code of an extended key goes with it: F9's would read as "C".
    if (key == 0) keyboard::read_key();
    refresh();
    return;
  }

  if (key >= '0' && key <= '9') {
    begin_entry();
    if (display_ == "0") display_.clear();
    if (display_.size() < display_capacity) display_ += key;
  } else if (key == '.') {
    begin_entry();
    if (display_.find('.') == std::string::npos && display_.size() < display_capacity) display_ += '.';
  } else if (key == keyboard::backspace) {
    // On a result, begin_entry() resets the display to "0" first, so the result is dropped, not
    // shortened. A last character is replaced by "0", so the text is never left empty.
    begin_entry();
    if (display_.size() == 1)
      display_ = "0";
    else
      display_.pop_back();
  } else if (key == sign_key || key == sign_key_cyrillic) {
    // There is no begin_entry() here, so after "2+3=" the key turns the shown 5 into -5.
    sign_ = sign_ == '-' ? ' ' : '-';
  } else if (key == 'C') {
    clear();
  } else if (key == '+' || key == '-' || key == '*' || key == '/' || key == '=' || key == '%') {
    complete_pending(static_cast<std::uint8_t>(key), key == '%');
  } else if (key == 0) {
    complete_pending(operation_of_scan(keyboard::read_key()), false);
  }
  refresh();
}

// Character bytes only: the colours are the keypad's.
void calculator_popup::refresh() {
  // Needs a display of at most display_capacity characters, or the unsigned subtraction wraps. The
  // blanks also wipe what a longer number left.
  const std::string number = std::string(display_capacity - display_.size(), ' ') + display_;
  for (std::size_t i = 0; i < number.size(); ++i)
    video::put_char(number_left + static_cast<int>(i), display_row, static_cast<std::uint8_t>(number[i]));
  video::put_char(sign_column, display_row, static_cast<std::uint8_t>(sign_));
  video::put_char(operation_column, operation_row, pending_);
}

void calculator_popup::run() {
  for (;;) {
    const char key = keyboard::read_key();
    handle_key(key);
    if (key == keyboard::escape) return;
  }
}

void run_calculator() {
  const auto calculator = std::make_unique<calculator_popup>();
  calculator->run();
}

}  // namespace reformatter
