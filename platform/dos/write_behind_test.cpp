// Pieces of any size, handed over or stored in the block in place, reach
// the file whole and in order; a failure of the host write shows with its
// DOS code when the collected bytes go out.
#include "platform/dos/write_behind.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_test_support.h"

using dos_write_behind = dos_dir;

namespace {

std::string pattern(std::size_t count, char seed) {
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(seed + i * 13);
  return bytes;
}

// As a pass that writes into the block itself does, a stretch at a time.
int store_in_place(dos::write_behind& writer, std::string_view piece) {
  while (!piece.empty()) {
    const std::span<std::byte> room = writer.unfilled();
    if (room.empty()) return writer.write(piece.data(), piece.size());
    const std::size_t taken = std::min(room.size(), piece.size());
    std::memcpy(room.data(), piece.data(), taken);
    if (const int error = writer.filled(taken); error != 0) return error;
    piece.remove_prefix(taken);
  }
  return 0;
}

}  // namespace

TEST_F(dos_write_behind, pieces_reach_the_file_in_order) {
  const std::vector<std::vector<std::size_t>> runs = {
      {10000, 10000, 10000, 10000, 10000, 10000, 10000, 5},
      {1, dos::write_behind::block_size, 3},
      {dos::write_behind::block_size - 1, 2, 0, 200000},
  };
  for (const bool reserved : {true, false}) {
    for (const bool every_other_in_place : {false, true}) {
      for (const auto& sizes : runs) {
        dos::write_behind writer;
        if (reserved) {
          ASSERT_TRUE(writer.reserve());
        }
        dos::handle h = -1;
        ASSERT_EQ(dos::create("OUT.BIN", h), 0);
        writer.start(h);
        std::string expected;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
          const std::string piece = pattern(sizes[i], static_cast<char>(expected.size()));
          if (every_other_in_place && i % 2 == 1)
            ASSERT_EQ(store_in_place(writer, piece), 0);
          else
            ASSERT_EQ(writer.write(piece.data(), piece.size()), 0);
          expected += piece;
        }
        ASSERT_EQ(writer.finish(), 0);
        ASSERT_EQ(dos::close(h), 0);
        EXPECT_TRUE(contents("OUT.BIN") == expected) << reserved << " " << every_other_in_place << " " << sizes.size();
      }
    }
  }
}

TEST_F(dos_write_behind, a_full_disk_shows_when_the_bytes_go_out) {
  dos::write_behind writer;
  ASSERT_TRUE(writer.reserve());
  dos::handle h = -1;
  ASSERT_EQ(dos::create("OUT.BIN", h), 0);
  writer.start(h);
  dos::fault::fail_writes_after(15000);
  const std::string piece = pattern(10000, 'a');
  EXPECT_EQ(writer.write(piece.data(), piece.size()), 0);
  EXPECT_EQ(writer.write(piece.data(), piece.size()), 0);
  EXPECT_EQ(writer.finish(), dos::error::disk_write);
  dos::close(h);
  EXPECT_TRUE(contents("OUT.BIN") == (piece + piece).substr(0, 15000));
}
