// links: viewer
// flags: -detect_leaks=0
// (The DOS view keeps the names of every directory it has listed for the
// life of the process, which libFuzzer's per-input leak check takes for a
// leak; the corpus replay and the test suite still check for leaks.)
// The viewer's rows of a random file against the rows made from the whole
// file in memory: read forward through its block buffer, each the same 80
// cells; counted in slices, the same number; each row numbered through the
// marks it keeps every 64 rows, and found again backwards from the line
// ends before it, one row and a page back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "viewer/text_rows.h"

namespace {

std::vector<std::string> rows_in_memory(const std::string& text) {
  std::vector<std::string> rows(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      if (i + 1 < text.size()) rows.emplace_back();
      continue;
    }
    if (c == '\r') continue;
    const std::size_t width = c == '\t' ? viewer::tab_width - rows.back().size() % viewer::tab_width : 1;
    if (rows.back().size() + width > viewer::text_columns) rows.emplace_back();
    rows.back().append(width, c == '\t' ? ' ' : c);
  }
  for (auto& row : rows) row.resize(viewer::text_columns, ' ');
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long runs without a line end, and many short rows, are what the marks
  // and the blocks meet: the input is repeated to reach past them.
  FuzzedDataProvider provider(data, size);
  const int repeat = provider.ConsumeIntegralInRange(1, 400);
  const std::string piece = provider.ConsumeRemainingBytesAsString();
  std::string text;
  for (int i = 0; i < repeat; ++i) text += piece;

  fuzz::scratch_directory dir;
  dir.write("T.TXT", text);
  viewer::text_rows rows;
  fuzz::require(rows.open(dos::from_host_argument(dir.host("T.TXT").string())) == dos::error::none);
  const auto expected = rows_in_memory(text);
  std::vector<std::int64_t> starts;
  for (std::int64_t at = 0; starts.size() < expected.size();) {
    starts.push_back(at);
    fuzz::require(rows.row_at(at, &at) == expected[starts.size() - 1]);
  }
  fuzz::require(rows.row_at(starts.back()) == expected.back());
  // Backwards from the line ends before the count, through the marks after.
  constexpr std::size_t page = 24;
  const auto rows_found_back = [&] {
    for (std::size_t r = expected.size(); r-- > 0;) {
      fuzz::require(rows.rows_back(starts[r], 1) == starts[r == 0 ? 0 : r - 1]);
      fuzz::require(rows.rows_back(starts[r], page) == starts[r < page ? 0 : r - page]);
    }
    fuzz::require(rows.rows_back(rows.size(), page) == starts[expected.size() < page ? 0 : expected.size() - page]);
  };
  rows_found_back();
  while (!rows.count_some()) {
  }
  fuzz::require(rows.count() == expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) fuzz::require(rows.number_of(starts[r]) == r);
  rows_found_back();
  return 0;
}
