// links: recoder_file_manager
// flags: -detect_leaks=0
// (The DOS view keeps the names of every directory it has listed for the
// life of the process, which libFuzzer's per-input leak check takes for a
// leak; the corpus replay and the test suite still check for leaks.)
// The file manager's list over a scratch directory of files and
// directories with random host names (any bytes but "/" and NUL). Every
// host entry is listed once, directories first; every file's picked path
// and its system name open that file and no other; the name the cursor is
// to return to (the picked display form, a directory's system name) finds
// its own cell first.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "fuzz/dos_contents.h"
#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "recoder/file_manager/call_state.h"
#include "recoder/file_manager/cursor_moves.h"
#include "recoder/file_manager/directory_reading.h"
#include "recoder/file_manager/panel_entry.h"
#include "recoder/file_manager/shared_state.h"

namespace {

// The cell the cursor would start on for `remembered`.
int first_shown(file_manager::call_state& call, const std::string& remembered) {
  call.remembered = remembered;
  return file_manager::remembered_index(call);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  fuzz::scratch_directory dir;
  std::set<std::string> taken;
  std::size_t files = 0, dirs = 0;
  while (provider.remaining_bytes() > 0 && taken.size() < 12) {
    const bool directory = provider.ConsumeBool();
    const auto name = fuzz::consume_new_host_name(provider, taken);
    if (!name) continue;
    if (directory) {
      std::filesystem::create_directory(dir.host(*name));
      ++dirs;
    } else {
      // Each file holds its own host name, so that a file opened tells which it is.
      dir.write(*name, *name);
      ++files;
    }
  }

  const std::string saved = file_manager::current_directory();
  fuzz::require(dos::change_dir(dos::from_host_argument(dir.path().string())) == dos::error::none);
  file_manager::call_state call;
  fuzz::require(file_manager::read_directory(call) == dos::error::none);
  file_manager::sort_entries(call);
  const std::string cur_dir = file_manager::current_directory();

  fuzz::require(static_cast<std::size_t>(call.count) == files + dirs);
  std::set<std::string> reached;
  for (int i = 1; i <= call.count; ++i) {
    const auto& entry = call.entries[static_cast<std::size_t>(i)];
    fuzz::require(entry.display.size() == file_manager::display_width);
    if (i > 1) fuzz::require(!file_manager::listed_before(entry, call.entries[static_cast<std::size_t>(i - 1)]));
    if (entry.directory) {
      fuzz::require(first_shown(call, file_manager::system_name(entry)) == i);
      continue;
    }
    fuzz::require(first_shown(call, entry.display) == i);
    const auto picked = fuzz::dos_contents(file_manager::picked_path(cur_dir, entry));
    const auto by_name = fuzz::dos_contents(file_manager::system_name(entry));
    fuzz::require(picked && by_name && *picked == *by_name && taken.count(*picked) && reached.insert(*picked).second);
  }
  fuzz::require(reached.size() == files);
  dos::change_dir(saved);
  return 0;
}
