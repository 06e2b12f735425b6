// links: viewer
// flags: -detect_leaks=0
// (The DOS view keeps the names of every directory it has listed for the
// life of the process, which libFuzzer's per-input leak check takes for a
// leak; the corpus replay and the test suite still check for leaks.)
// The viewer's rows of a random file, wrapped or cut, in CP866 or UTF-8:
// read forward through its block buffer, each no wider than the screen and,
// in CP866, the same cells as the rows made from the whole file in memory;
// counted in slices, the same number; each row numbered through the marks
// it keeps every 64 rows, found again backwards from the line ends before
// it, one row and a page back, and found as the row that holds its bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "platform/screen/char_width.h"
#include "viewer/text_rows.h"

namespace {

// CP866 rows: every byte one column but tabs, line ends left out.
std::vector<std::u32string> rows_in_memory(const std::string& text, bool wrap) {
  std::vector<std::u32string> rows(1);
  std::size_t column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte == '\n') {
      if (i + 1 < text.size()) rows.emplace_back();
      column = 0;
      continue;
    }
    if (byte == '\r') continue;
    const auto width_at = [&] { return byte == '\t' ? viewer::tab_width - column % viewer::tab_width : 1; };
    std::size_t width = width_at();
    if (wrap && column + width > viewer::text_columns) {
      rows.emplace_back();
      column = 0;
      width = width_at();
    }
    const char32_t shown =
        byte == '\t' ? U' ' : viewer::decode(viewer::text_encoding::cp866, &byte, &byte + 1).character;
    for (std::size_t k = 0; k < width && column + k < viewer::text_columns; ++k) rows.back() += shown;
    column += width;
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long runs without a line end, and many short rows, are what the marks
  // and the blocks meet: the input is repeated to reach past them.
  FuzzedDataProvider provider(data, size);
  const int repeat = provider.ConsumeIntegralInRange(1, 400);
  const viewer::row_layout layout{provider.ConsumeBool() ? viewer::text_encoding::utf8 : viewer::text_encoding::cp866,
                                  !provider.ConsumeBool()};
  const std::string piece = provider.ConsumeRemainingBytesAsString();
  std::string text;
  for (int i = 0; i < repeat; ++i) text += piece;

  fuzz::scratch_directory dir;
  dir.write("T.TXT", text);
  viewer::text_rows rows;
  fuzz::require(rows.open(dos::from_host_argument(dir.host("T.TXT").string())) == dos::error::none);
  rows.set_layout(layout);
  const bool model = layout.encoding == viewer::text_encoding::cp866;
  const auto expected = rows_in_memory(text, layout.wrap);
  std::vector<std::int64_t> starts;
  for (std::int64_t at = 0; starts.empty() || at < rows.size();) {
    starts.push_back(at);
    const viewer::shown_row row = rows.row_at(at, 0, &at);
    int columns = 0;
    for (const char32_t c : row.text) columns += std::max(video::char_width(c), 0);
    fuzz::require(columns <= viewer::text_columns && row.text.size() == row.starts.size());
    if (model) fuzz::require(starts.size() <= expected.size() && row.text == expected[starts.size() - 1]);
  }
  if (model) fuzz::require(starts.size() == expected.size());
  // Backwards from the line ends before the count, through the marks after.
  constexpr std::size_t page = 24;
  const std::size_t count = starts.size();
  const auto rows_found_back = [&] {
    for (std::size_t r = count; r-- > 0;) {
      fuzz::require(rows.rows_back(starts[r], 1) == starts[r == 0 ? 0 : r - 1]);
      fuzz::require(rows.rows_back(starts[r], page) == starts[r < page ? 0 : r - page]);
      fuzz::require(rows.row_holding(starts[r]) == starts[r]);
    }
    fuzz::require(rows.rows_back(rows.size(), page) == starts[count < page ? 0 : count - page]);
  };
  rows_found_back();
  while (!rows.count_some()) {
  }
  fuzz::require(rows.count() == count);
  for (std::size_t r = 0; r < count; ++r) fuzz::require(rows.number_of(starts[r]) == r);
  rows_found_back();
  return 0;
}
