// The recoding pass on real files: the byte loops of each kind of mode, the
// refusals, and the failures that must leave the text whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "recoder/core/code_modes.h"
#include "recoder/core/recoder_test_support.h"
#include "recoder/core/recoding_pass.h"
#include "recoder/core/tables.h"
#include "recoder/core/text_file.h"

using namespace recoder;

namespace {

class recoding_pass : public recoder_dir {
 protected:
  // Loads the text, runs the pass in `mode` and counts the working boxes.
  outcome run(int mode, const std::string& text, const std::string& name = "letter.txt") {
    put(name, text);
    if (outcome refused = load_text_slot(name)) return refused;
    return run_loaded(mode);
  }

  outcome run_loaded(int mode) {
    state().work_mode = work_kind::recode_mode;
    state().code_mode = mode;
    state().table_state = state_for_mode(mode);  // as leaving the code-mode menu sets it
    return run_recoding_pass({[this] { ++working_boxes; }, [this](const failure& f) { notices.push_back(f); }});
  }

  int working_boxes = 0;
  std::vector<failure> notices;
};

struct loop_case {
  int mode;
  std::string in, out;
};

// The line-end modes, a byte at a time: every CR dropped; a CR before
// every LF that has none.
std::string unix_of(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

std::string dos_of(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace

TEST_F(recoding_pass, byte_loops) {
  const loop_case cases[] = {
      {3, "\xE0", "\xF0"},
      {5, "\xE1\xC1\xBF", "\x80\xA0\x9A"},
      {2, "plain ASCII\r\n", "plain ASCII\r\n"},
      {8, "\r\r\n", "\n"},
      {8, "a\rb\r\n\n", "ab\n\n"},
      {9, "\n\n", "\r\n\r\n"},
      {9, "\r\n", "\r\n"},
      {9, "a\nb\r\r\nc", "a\r\nb\r\r\nc"},
      {11, "=C0=E1", "\xC0\xE1"},
      {11, "==41", "=A"},
      {11, "=4", "=4"},
      {11, "=", "="},
      {11, "x==", "x=="},
      {11, "=G1", "=G1"},
      {11, "=4=41", "=4A"},
      {11, "=4==41", "=4=A"},
      {11, "=3D", "="},
      {11, "=3d=e0", "=\xE0"},
      {11, "soft=\r\nbreak", "soft=\r\nbreak"},
      {11, "=\xC0\xE1", "=\xC0\xE1"},
  };
  for (const loop_case& c : cases) {
    ASSERT_EQ(run(c.mode, c.in), std::nullopt) << c.mode << " " << c.in;
    EXPECT_EQ(contents("letter" + std::string(mode_info(c.mode).out_ext)), c.out) << c.mode << " " << c.in;
  }
}

// Every byte and every escape that straddles the 20000-byte reading
// blocks and the 10000-byte writing blocks arrives once.
TEST_F(recoding_pass, big_files_cross_every_block_boundary) {
  std::string text;
  for (int i = 0; text.size() < 5 * text_buffer_size; ++i) text += i % 3 ? "=C0\n" : "\xE0\r\n=4";
  std::string unix_text, dos_text, escaped;
  for (char c : text)
    if (c != '\r') unix_text += c;
  for (std::size_t i = 0; i < unix_text.size(); ++i) {
    if (unix_text[i] == '\n') dos_text += '\r';
    dos_text += unix_text[i];
  }
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text.compare(i, 3, "=C0") == 0) {
      escaped += '\xC0';
      i += 2;
    } else {
      escaped += text[i];
    }
  const auto table = built_in_table(2);
  std::string windows;
  for (char c : text) windows += static_cast<char>(table[static_cast<std::uint8_t>(c)]);
  const loop_case cases[] = {{3, text, windows}, {8, text, unix_text}, {9, unix_text, dos_text}, {11, text, escaped}};
  for (const loop_case& c : cases) {
    ASSERT_EQ(run(c.mode, c.in), std::nullopt) << c.mode;
    EXPECT_TRUE(same_bytes(contents("letter" + std::string(mode_info(c.mode).out_ext)), c.out)) << c.mode;
  }
}

// An escape cut by the end of a reading block at each of its places.
TEST_F(recoding_pass, escapes_across_a_block_end) {
  for (std::size_t before = text_buffer_size - 3; before <= text_buffer_size; ++before) {
    const std::string pad(before, 'x'), tail(text_buffer_size, 'y');
    ASSERT_EQ(run(11, pad + "=41==4=" + tail), std::nullopt) << before;
    EXPECT_TRUE(same_bytes(contents("letter.h_t"), pad + "A==4=" + tail)) << before;
  }
}

// A line end cut by the end of a reading block (the CR its last byte, the
// LF the next block's first), a lone LF as a block's last byte, and lines
// longer than a reading block and the writing buffer, around them.
TEST_F(recoding_pass, line_ends_across_a_block_end) {
  const std::string long_line(3 * text_buffer_size + 7, 'y');
  for (std::size_t before = text_buffer_size - 2; before <= text_buffer_size; ++before) {
    const std::string pad(before, 'x');
    const std::string text = pad + "\r\n" + long_line + "\r\r\n" + pad + "\n" + long_line + "\n";
    const loop_case cases[] = {{8, text, unix_of(text)}, {9, text, dos_of(text)}};
    for (const loop_case& c : cases) {
      ASSERT_EQ(run(c.mode, c.in), std::nullopt) << c.mode << " " << before;
      EXPECT_TRUE(same_bytes(contents("letter" + std::string(mode_info(c.mode).out_ext)), c.out))
          << c.mode << " " << before;
    }
  }
}

// Line ends packed close and at every place of the stretches the loops
// test at once: a CR as the last byte of one and its LF the first of the
// next, runs of CRs and of LFs, a CR after an LF.
TEST_F(recoding_pass, line_ends_at_every_place) {
  std::string text;
  for (const char* end : {"\r\n", "\r\r\n", "\n\n\n", "\r", "\n\r", "\r\n\r\n"})
    for (std::size_t run = 0; run < 140; ++run) text += std::string(run, 'x') + end;
  const loop_case cases[] = {{8, text, unix_of(text)}, {9, text, dos_of(text)}};
  for (const loop_case& c : cases) {
    ASSERT_EQ(run(c.mode, c.in), std::nullopt) << c.mode;
    EXPECT_TRUE(same_bytes(contents("letter" + std::string(mode_info(c.mode).out_ext)), c.out)) << c.mode;
  }
}

// Plain runs between escapes longer than a reading block, and escapes
// packed so close that the sixteen-byte copies meet an "=" at every place.
TEST_F(recoding_pass, escapes_between_long_runs_and_packed_close) {
  std::string packed, decoded;
  for (std::size_t i = 0; packed.size() < 2 * text_buffer_size; ++i) {
    const std::string plain(i % 19, 'p');
    packed += plain + "=E0";
    decoded += plain + "\xE0";
  }
  const std::string run_of(text_buffer_size + 5, 'r');
  const std::string text = run_of + "=41" + run_of + "=4" + packed + "=", out = run_of + "A" + run_of + "=4" + decoded + "=";
  ASSERT_EQ(run(11, text), std::nullopt);
  EXPECT_TRUE(same_bytes(contents("letter.h_t"), out));
}

TEST_F(recoding_pass, nothing_to_do_writes_nothing) {
  const failure nothing{failure_box::nothing_to_do};
  EXPECT_EQ(run_loaded(5), nothing);  // no text loaded
  EXPECT_EQ(run(1, "text"), nothing);
  EXPECT_EQ(run(12, "text"), nothing);
  // A table loaded earlier does not count once the flag says none is.
  state().user_table[' '] = '_';
  EXPECT_EQ(run_loaded(12), nothing);
  EXPECT_EQ(working_boxes, 0);
  EXPECT_EQ(std::filesystem::directory_iterator(root_)->path().filename(), "letter.txt");
}

TEST_F(recoding_pass, the_user_table_is_taken_when_the_pass_starts) {
  state().user_table['a'] = 'b';
  state().user_table_loaded = true;
  ASSERT_EQ(run(12, "abc"), std::nullopt);
  EXPECT_EQ(contents("letter.u_c"), "bbc");
  EXPECT_EQ(working_boxes, 1);
}

TEST_F(recoding_pass, repeating_the_pass_replaces_the_output) {
  ASSERT_EQ(run(8, "long first text\r\n"), std::nullopt);
  ASSERT_EQ(run_loaded(8), std::nullopt);
  ASSERT_EQ(run(8, "short\r\n"), std::nullopt);
  EXPECT_EQ(contents("letter.d_u"), "short\n");
}

TEST_F(recoding_pass, an_output_that_would_overwrite_the_text_is_refused) {
  const std::string text = numbered_bytes(3 * text_buffer_size);
  for (const std::string name : {"first.k_a", "SECOND.K_A"}) {
    EXPECT_EQ(run(5, text, name), (failure{failure_box::cannot_open, name.substr(0, name.size() - 4) + ".k_a"}))
        << name;
    EXPECT_TRUE(same_bytes(contents(name), text)) << name;
  }
  // Another name of the same host file.
  put("real.txt", text);
  std::filesystem::create_symlink("real.txt", host("link.d_u"));
  EXPECT_EQ(run(8, text, "link.d_u").value().box, failure_box::cannot_open);
  EXPECT_TRUE(same_bytes(contents("real.txt"), text));
}

// The write fails when the pass closes its output, or, for the longer
// texts, when a full block of it goes out in the middle of the pass (from
// the slot's buffer, or filled in place through the table), which then
// reads no further.
// A full disk leaves no partial output under the output's name, nor a
// temporary file beside it.
TEST_F(recoding_pass, a_failed_write_leaves_no_output) {
  struct row {
    int mode;
    std::size_t length;
    std::string output;
  };
  const std::size_t long_text = 4 * dos::write_behind::block_size;
  for (const row& r : {row{8, 3 * text_buffer_size, "letter.d_u"}, row{8, long_text, "letter.d_u"},
                       row{2, long_text, "letter.a_k"}}) {
    put("letter.txt", numbered_bytes(r.length));
    ASSERT_EQ(load_text_slot("letter.txt"), std::nullopt);
    dos::fault::fail_writes_after(output_buffer_size);
    EXPECT_EQ(run_loaded(r.mode), (failure{failure_box::write_error, {}, {}, dos::error::disk_write})) << r.mode;
    EXPECT_FALSE(slot(output_slot).open);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1) << r.mode;
    if (r.length == long_text) {
      EXPECT_LT(slot_file_pos(text_slot), static_cast<std::int64_t>(2 * dos::write_behind::block_size)) << r.mode;
    }
  }
}

TEST_F(recoding_pass, a_text_cut_short_while_loaded_is_a_read_error) {
  put("letter.txt", numbered_bytes(3 * text_buffer_size));
  ASSERT_EQ(load_text_slot("letter.txt"), std::nullopt);
  std::filesystem::resize_file(host("letter.txt"), text_buffer_size + 10);
  EXPECT_EQ(run_loaded(5), (failure{failure_box::write_error, {}, {}, dos::error::disk_read}));
  EXPECT_FALSE(slot(output_slot).open);
}

TEST_F(recoding_pass, refusals_of_the_output_slot_come_back) {
  std::filesystem::create_directory(host("letter.k_a"));
  EXPECT_EQ(run(5, "text").value().box, failure_box::cannot_open);
  dos::fault::pretend_free_space(3);
  EXPECT_EQ(run(8, "text"), failure{failure_box::low_space_refused});
  EXPECT_FALSE(exists("letter.d_u"));
  dos::fault::pretend_free_space(5000);
  EXPECT_EQ(run(8, "text"), std::nullopt);
  EXPECT_EQ(notices, std::vector<failure>{failure{failure_box::low_space_warning}});
}
