/*
 * These tests check the scripted machine through the keyboard, clock and video calls that programs
 * use, and check how run_program turns each way of ending into an exit code. Each test installs
 * its own machine first, because the active backend is shared by the whole process and would
 * otherwise carry keys and counts over from the test before.
 */
#include "platform/screen/headless.h"

#include <gtest/gtest.h>

#include <csignal>
#include <new>

#include "platform/screen/clock.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"

namespace {

TEST(headless, extended_keys_come_as_zero_then_scan_code_and_a_test_does_not_consume) {
  platform::use_headless(platform::key_script{}.extended(keyboard::scan::shift_f3).key('q'));
  EXPECT_TRUE(keyboard::key_pressed_within(0));
  EXPECT_TRUE(keyboard::key_pressed_within(5));
  EXPECT_EQ(keyboard::read_key(), 0);
  EXPECT_TRUE(keyboard::key_pressed_within(0)) << "the scan code is still waiting";
  EXPECT_EQ(keyboard::read_key(), 0x56);
  EXPECT_EQ(keyboard::read_key(), 'q');
  // One failed poll on an empty script just reports no key; it is the read that follows which
  // throws at once.
  EXPECT_FALSE(keyboard::key_pressed_within(0));
  EXPECT_THROW(keyboard::read_key(), platform::script_exhausted);
}

TEST(headless, polling_an_empty_script_for_ever_ends_the_run) {
  platform::use_headless();
  long polls = 0;
  EXPECT_THROW(
      for (;;) {
        if (keyboard::key_pressed_within(0)) break;
        ++polls;
      },
      platform::script_exhausted);
  // The poll that throws never reaches the increment, so exactly the allowed number is counted.
  EXPECT_EQ(polls, platform::headless_backend::empty_polls_allowed);
}

TEST(headless, delays_are_counted_and_the_clock_is_the_tests) {
  auto& machine = platform::use_headless();
  dos_clock::delay(3);
  dos_clock::delay(1000);
  EXPECT_FALSE(keyboard::key_pressed_within(18)) << "a wait for a key that comes to nothing is a delay";
  // The failed wait for a key makes the third call, and 3 + 1000 + 18 gives 1021 milliseconds.
  EXPECT_EQ(machine.delay_calls(), 3);
  EXPECT_EQ(machine.delayed_milliseconds(), 1021);
  machine.set_clock({2001, 2, 28, 3}, {23, 59, 58, 99});
  EXPECT_EQ(dos_clock::today().day, 28);
  EXPECT_EQ(dos_clock::today().day_of_week, 3);
  EXPECT_EQ(dos_clock::now().hundredths, 99);
}

TEST(headless, a_fresh_machine_is_in_mode_3_with_spare_pages_cleared) {
  // Page 3 and the cursor shape are spoiled first, so that the checks prove a reset and not just a
  // clean start.
  video::memory().put(video::cell_offset(3, 80, 25), 'x');
  video::set_cursor_shape(video::hidden_cursor);
  platform::use_headless();
  EXPECT_EQ(platform::row_text(1), std::string(80, ' '));
  // Index 79 is column 80. Page 0 has the normal attribute from setting the mode, while page 3
  // keeps the zeros of the clearing.
  EXPECT_EQ(platform::row_attributes(25, 0)[79], 0x07);
  EXPECT_EQ(platform::row_attributes(25, 3)[79], 0x00);
  EXPECT_EQ(video::memory().get(video::cell_offset(3, 80, 25)), 0);
  EXPECT_NE(video::cursor_shape(), video::hidden_cursor);
  // The BIOS keeps the number of rows less one, so 25 rows read as 24.
  EXPECT_EQ(video::bios_rows_byte(), 24);
}

TEST(program_exit, each_way_out_gives_its_exit_code) {
  platform::use_headless();
  // Output is captured in two parts: a plain return, program_exit and an exhausted script must
  // print nothing, while the two run-time errors after them must print their message.
  testing::internal::CaptureStdout();
  EXPECT_EQ(platform::run_program([] { return 3; }), 3);
  EXPECT_EQ(platform::run_program([]() -> int { throw platform::program_exit{7}; }), 7);
  EXPECT_EQ(platform::run_program([] { return int{keyboard::read_key()}; }),
            platform::exhausted_script_exit);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  EXPECT_EQ(platform::run_program([]() -> int { platform::runtime_error(101); }), 101);
  EXPECT_EQ(platform::run_program([]() -> int { throw std::bad_alloc(); }), platform::heap_overflow);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Runtime error 101\nRuntime error 203\n");
}

TEST(program_exit, a_stop_signal_is_acted_on_at_the_next_check) {
  platform::use_headless();
  const int code = platform::run_program([] {
    // raise returns here only because the signal does not end the process, and the loop then has
    // to be left by the exception from check_stop. The return after it is never reached.
    std::raise(SIGTERM);
    for (;;) platform::check_stop();
    return 0;
  });
  EXPECT_EQ(code, 128 + SIGTERM);
  // A stop request still pending would throw here, outside run_program.
  EXPECT_NO_THROW(platform::check_stop()) << "the stop is acted on once";
}

}  // namespace
