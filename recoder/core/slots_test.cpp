// The three slots on real files: reading in blocks, seeking, and the checks
// and failures of writing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "recoder/core/recoder_test_support.h"
#include "recoder/core/slots.h"

using namespace recoder;
using recoder_slots = recoder_dir;

namespace {

// Puts the name in target_name first, since slot_open_write takes it from there and not from an
// argument. Without a notices list a low-space warning is dropped and the opening goes on.
outcome open_output(const std::string& name, std::vector<failure>* notices = nullptr) {
  state().target_name = name;
  return slot_open_write(output_slot, [notices](const failure& f) {
    if (notices) notices->push_back(f);
  });
}

// Stops at the first failed flush. Bytes short of a full buffer stay in the slot, so success here
// does not yet mean they were written; the close has to follow.
outcome write_bytes(const std::string& bytes) {
  for (const char c : bytes)
    if (outcome failed = slot_write_byte(static_cast<std::uint8_t>(c), output_slot)) return failed;
  return std::nullopt;
}

}  // namespace

TEST_F(recoder_slots, a_file_that_fits_the_buffer_is_read_whole_and_closed) {
  // Both sides of the range that fits: big is set only above buffer_size, so a file of exactly
  // 20000 bytes still counts as small and its handle is closed after the one read.
  for (const std::size_t size : {std::size_t{1}, text_buffer_size}) {
    const std::string bytes = numbered_bytes(size);
    load("text.txt", bytes);
    EXPECT_FALSE(slot(text_slot).big) << size;
    EXPECT_FALSE(slot(text_slot).open) << size;
    EXPECT_TRUE(same_bytes(read_rest(text_slot), bytes)) << size;
    EXPECT_EQ(slot_file_pos(text_slot), static_cast<std::int64_t>(size) - 1);
  }
}

TEST_F(recoder_slots, a_big_file_gives_every_byte_once_across_blocks) {
  // Four blocks, the last of only 17 bytes. The refill asks for no more than left_on_disk, so this
  // short block is not taken for a read error.
  const std::string bytes = numbered_bytes(3 * text_buffer_size + 17);
  load("big.txt", bytes);
  EXPECT_TRUE(slot(text_slot).big);
  EXPECT_TRUE(slot(text_slot).open);
  EXPECT_TRUE(same_bytes(read_rest(text_slot), bytes));
  // Reading on at the end changes nothing.
  EXPECT_EQ(slot_read_byte(text_slot), 0);
  EXPECT_TRUE(slot(text_slot).at_end);
  // at_end is set by a failed read as well as by the plain end; read_error is what tells the two
  // apart.
  EXPECT_EQ(slot_read_failure(text_slot), std::nullopt);
}

TEST_F(recoder_slots, refused_read_openings_give_the_not_found_box) {
  put("empty.txt");
  std::filesystem::create_directory(host("folder"));
  // 81 characters. The file does exist with text in it, so the refusal comes from the length check
  // made before the opening.
  const std::string long_name = std::string(77, 'a') + ".txt";
  put(long_name, "text");
  for (const std::string name : {"missing.txt", "empty.txt", "folder", long_name.c_str(), ""}) {
    state().target_name = name;
    EXPECT_EQ(slot_open_read(text_slot), (failure{failure_box::not_found, name})) << name;
    EXPECT_FALSE(slot(text_slot).loaded) << name;
    // The empty file does get opened, as its size is known only then; read_opened must close it
    // again before it gives the box.
    EXPECT_FALSE(slot(text_slot).open) << name;
  }
}

TEST_F(recoder_slots, a_read_only_text_is_loaded) {
  // Mode 0444 is enough because the slot asks for read access only.
  put("locked.txt", "text", 0444);
  state().target_name = "LOCKED.TXT";
  ASSERT_EQ(slot_open_read(text_slot), std::nullopt);
  EXPECT_EQ(read_rest(text_slot), "text");
}

// Each seek is followed by a read of the rest; the file's bytes are the
// proof that the right block was loaded.
TEST_F(recoder_slots, seeks_inside_and_outside_the_block) {
  const std::int64_t size = 2 * text_buffer_size + 5000;
  const std::string bytes = numbered_bytes(size);
  load("big.txt", bytes);
  // block_start is where the buffered block must begin after the seek to pos.
  struct seek_case {
    std::int64_t pos, block_start;
  };
  const std::int64_t tail = size - static_cast<std::int64_t>(text_buffer_size);
  // The file has 45000 bytes, so tail is 25000. A block starts at pos while 20000 bytes follow it:
  // 19999 and 20000 do. From 25010 only 19990 are left, so the block is moved back to 25000 and
  // stays full. The order matters, as each case starts from the block the one before left: size -
  // 1 finds the block at 25000 already buffered, and 0 has to go back to the disk.
  for (const seek_case c : {seek_case{100, 0}, seek_case{19999, 19999}, seek_case{20000, 20000},
                            seek_case{tail + 10, tail}, seek_case{size - 1, tail}, seek_case{0, 0},
                            seek_case{-5, 0}}) {
    ASSERT_EQ(slot_seek(text_slot, c.pos), 0) << c.pos;
    const std::int64_t from = std::max<std::int64_t>(c.pos, 0);
    EXPECT_EQ(static_cast<std::uint8_t>(slot_read_byte(text_slot)), static_cast<std::uint8_t>(bytes[from]));
    EXPECT_EQ(slot(text_slot).block_start, c.block_start) << c.pos;
    EXPECT_EQ(slot_file_pos(text_slot), from);
    EXPECT_TRUE(same_bytes(read_rest(text_slot), bytes.substr(from + 1))) << c.pos;
  }
}

TEST_F(recoder_slots, a_seek_inside_the_block_needs_no_disk) {
  const std::string bytes = numbered_bytes(text_buffer_size + 1);
  load("big.txt", bytes);
  // The file stays open with one byte unread, and now the disk has nothing to give: a seek that
  // read again would end in disk_read. Position 50 lies in the buffered block, so only buf_pos
  // moves.
  std::filesystem::resize_file(host("big.txt"), 0);
  ASSERT_EQ(slot_seek(text_slot, 50), 0);
  EXPECT_EQ(static_cast<char>(slot_read_byte(text_slot)), bytes[50]);
}

TEST_F(recoder_slots, a_seek_to_or_past_the_end_and_back_reads_the_whole_file_again) {
  const std::string bytes = numbered_bytes(2 * text_buffer_size + 3);
  for (const std::int64_t beyond : {std::int64_t(bytes.size()), std::int64_t(bytes.size()) + 100000}) {
    load("big.txt", bytes);
    ASSERT_EQ(slot_seek(text_slot, beyond), 0);
    slot_read_byte(text_slot);
    EXPECT_TRUE(slot(text_slot).at_end);
    // Block 0 is still buffered, so this seek only moves buf_pos, but it must also clear no_more;
    // otherwise reading would stop after 20000 bytes and miss the other 20003.
    ASSERT_EQ(slot_seek(text_slot, 0), 0);
    EXPECT_TRUE(same_bytes(read_rest(text_slot), bytes)) << beyond;
  }
}

TEST_F(recoder_slots, positions_beyond_4_gb_are_reached) {
  constexpr std::int64_t five_gb = 5LL << 30;
  put("huge.txt");
  std::filesystem::resize_file(host("huge.txt"), five_gb);
  {
    // Opened for both in and out, because out alone would cut the file to nothing. The braces
    // close the stream, so the two bytes are in the file before the slot opens it.
    std::fstream file(host("huge.txt"), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(five_gb - 2);
    file.write("xy", 2);
  }
  state().target_name = "HUGE.TXT";
  ASSERT_EQ(slot_open_read(text_slot), std::nullopt);
  EXPECT_EQ(slot(text_slot).file_size, five_gb);
  ASSERT_EQ(slot_seek(text_slot, five_gb - 2), 0);
  EXPECT_EQ(read_rest(text_slot), "xy");
  EXPECT_EQ(slot_file_pos(text_slot), five_gb - 1);
}

TEST_F(recoder_slots, a_file_cut_short_while_loaded_is_a_read_error) {
  load("big.txt", numbered_bytes(3 * text_buffer_size));
  // The first block is already in memory. The next refill wants 20000 bytes and finds 100, which
  // are dropped with the error, so exactly one block arrives.
  std::filesystem::resize_file(host("big.txt"), text_buffer_size + 100);
  const std::string got = read_rest(text_slot);
  EXPECT_EQ(got.size(), text_buffer_size);
  EXPECT_EQ(slot_read_failure(text_slot), (failure{failure_box::write_error, {}, {}, dos::error::disk_read}));
  // The failure lasts until the next seek, which tries the disk again.
  EXPECT_NE(slot_seek(text_slot, 2 * text_buffer_size), 0);
  EXPECT_NE(slot_read_failure(text_slot), std::nullopt);
  // The failed reads left buf_count at 0, so even position 0 is read from the disk again; the
  // 20100 bytes still there fill the block.
  EXPECT_EQ(slot_seek(text_slot, 0), 0);
  EXPECT_EQ(slot_read_failure(text_slot), std::nullopt);
}

TEST_F(recoder_slots, writing_collects_bytes_and_replaces_an_older_file) {
  put("out.txt", "an older and longer content than what follows");
  // Two full buffers go out during the writing, and the single byte left over only with the close.
  const std::string bytes = numbered_bytes(2 * output_buffer_size + 1);
  ASSERT_EQ(open_output("OUT.TXT"), std::nullopt);
  ASSERT_EQ(write_bytes(bytes), std::nullopt);
  ASSERT_EQ(close_output(), std::nullopt);
  EXPECT_FALSE(slot(output_slot).open);
  EXPECT_TRUE(same_bytes(contents("out.txt"), bytes));
}

TEST_F(recoder_slots, a_read_only_older_output_is_replaced) {
  // The new contents go into a file of their own that then takes the name, so the old file's mode
  // does not stand in the way.
  put("out.txt", "old", 0444);
  ASSERT_EQ(open_output("OUT.TXT"), std::nullopt);
  ASSERT_EQ(write_bytes("new"), std::nullopt);
  ASSERT_EQ(close_output(), std::nullopt);
  EXPECT_EQ(contents("out.txt"), "new");
}

TEST_F(recoder_slots, refused_write_openings) {
  std::filesystem::create_directory(host("folder"));
  EXPECT_EQ(open_output("FOLDER"), (failure{failure_box::cannot_open, "FOLDER"}));
  // A missing directory gives the write-error box with the DOS number, not cannot_open with the
  // name.
  EXPECT_EQ(open_output("NODIR\\OUT.TXT"), (failure{failure_box::write_error, {}, {}, dos::error::path_not_found}));
  EXPECT_FALSE(slot(output_slot).open);
}

TEST_F(recoder_slots, free_space_below_the_text_size_creates_nothing) {
  load("text.txt", numbered_bytes(5000));
  dos::fault::pretend_free_space(4999);
  std::vector<failure> notices;
  EXPECT_EQ(open_output("OUT.TXT", &notices), failure{failure_box::low_space_refused});
  // 4999 is below the warning limit too, but the refusal is decided first and returns before the
  // notice.
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(exists("OUT.TXT"));
  EXPECT_FALSE(slot(output_slot).open);
}

TEST_F(recoder_slots, free_space_warning_below_100000_bytes_and_none_for_terabytes) {
  load("text.txt", numbered_bytes(5000));
  struct space_case {
    std::int64_t free;
    bool warned;
  };
  // The limit itself gives no warning, and 5 << 40 shows that the count is not cut to 32 bits.
  for (const space_case c : {space_case{99999, true}, space_case{100000, false},
                             space_case{std::int64_t{5} << 40, false}}) {
    dos::fault::pretend_free_space(c.free);
    std::vector<failure> notices;
    ASSERT_EQ(open_output("OUT.TXT", &notices), std::nullopt) << c.free;
    EXPECT_EQ(notices, c.warned ? std::vector<failure>{{failure_box::low_space_warning}} : std::vector<failure>{});
    EXPECT_EQ(close_output(), std::nullopt);
    EXPECT_TRUE(exists("OUT.TXT"));
  }
}

TEST_F(recoder_slots, free_space_is_that_of_the_outputs_file_system) {
  // /dev/shm is a file system of its own on Linux, away from the temporary
  // directory the test runs in.
  const auto available = [](const std::string& path) {
    return static_cast<double>(std::filesystem::space(path).available);
  };
  if (!std::filesystem::is_directory("/dev/shm") || available("/dev/shm") == available(root_))
    GTEST_SKIP() << "no second file system to tell apart";
  std::int64_t here = 0, there = 0;
  ASSERT_EQ(dos::free_space_for("OUT.TXT", here), 0);
  ASSERT_EQ(dos::free_space_for("C:\\DEV\\SHM\\OUT.TXT", there), 0);
  // Other programs may use the disk between the two measurements, hence the margins of 1 MB here
  // and 16 MB below.
  EXPECT_NEAR(static_cast<double>(there), available("/dev/shm"), 1 << 20);
  EXPECT_NEAR(static_cast<double>(here), available(root_), 1 << 24);
}

// A partial output never appears under the output's name, nor stays beside
// it; an older output of the name is left as it was.
TEST_F(recoder_slots, a_failed_write_leaves_the_name_as_it_was_and_nothing_beside_it) {
  for (const bool older : {false, true}) {
    if (older) put("out.txt", "the older output");
    ASSERT_EQ(open_output("out.txt"), std::nullopt);
    // The first buffer of 10000 bytes fits, the second does not.
    dos::fault::fail_writes_after(output_buffer_size + 10);
    outcome failed = write_bytes(numbered_bytes(3 * output_buffer_size));
    // The writer may report the failure only when it is finished. After a failure in write_bytes
    // the slot is already closed, and that first error is kept.
    if (!failed) failed = close_output();
    dos::fault::clear();
    EXPECT_EQ(failed, (failure{failure_box::write_error, {}, {}, dos::error::disk_write}));
    EXPECT_FALSE(slot(output_slot).open);
    EXPECT_EQ(exists("out.txt"), older);
    if (older) {
      EXPECT_EQ(contents("out.txt"), "the older output");
    }
    // Counts the directory's entries, so a temporary file left under whatever name would show.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), older ? 1 : 0);
  }
}

TEST_F(recoder_slots, buffers_are_reserved_once_and_freed) {
  EXPECT_TRUE(slot(text_slot).reserved && slot(table_slot).reserved && slot(output_slot).reserved);
  EXPECT_EQ(slot(text_slot).buffer_size, 20000u);
  EXPECT_EQ(slot(output_slot).buffer_size, 10000u);
  free_slot_buffers();
  EXPECT_FALSE(slot(text_slot).reserved || slot(output_slot).buffer);
}
