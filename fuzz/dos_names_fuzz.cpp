// links: platform_dos
// flags: -detect_leaks=0
// (The DOS view keeps the names of every directory it has listed for the
// life of the process, so each input's fresh directory looks like a leak to
// libFuzzer's check after every input, and that check dominates the run;
// the corpus replay and the test suite still check for leaks.)
// The DOS view over a scratch directory of files with random host names
// (any bytes but "/" and NUL). Every file is listed by a search exactly once;
// every name a search returns opens the host file it stands for, as do the
// same name in lower case, the DOS path it maps back to, and the command-line
// form of the file's host path. In a copy of the directory that is never
// listed, each file is reached by its host path alone, and a name no other
// name asks the same DOS name as gets the one the listing gave it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "fuzz/dos_contents.h"
#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "platform/dos/names.h"

namespace {

std::string ascii_lower(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

std::string last_component(const std::string& dos_path) { return dos_path.substr(dos_path.find_last_of("\\:") + 1); }

// The DOS name a host name asks for before any other name is looked at.
std::string asked_name(const std::string& host_name) {
  namespace names = dos::names;
  return names::short_form(host_name).value_or(names::alias(names::stem_of(host_name), names::alias_code(host_name)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  fuzz::scratch_directory dir, copy;
  // Each file holds its own number, so that a file opened tells which it is.
  std::map<std::string, std::string> host_names;  // contents -> host name
  std::set<std::string> taken;
  while (provider.remaining_bytes() > 0 && host_names.size() < 12) {
    const auto name = fuzz::consume_new_host_name(provider, taken);
    if (!name) continue;
    const std::string contents = std::to_string(host_names.size());
    dir.write(*name, contents);
    copy.write(*name, contents);
    host_names[contents] = *name;
  }

  const std::string dos_dir = dos::from_host_argument(dir.path().string());
  std::set<std::string> found;
  std::map<std::string, std::string> listed;  // contents -> DOS name
  dos::search_record record;
  const std::uint8_t everything = dos::attribute::hidden | dos::attribute::system | dos::attribute::directory;
  for (int status = dos::find_first(dos_dir + "\\*.*", everything, record); status == dos::error::none;
       status = dos::find_next(record)) {
    if (record.attr & dos::attribute::directory) continue;
    const std::string path = dos_dir + "\\" + record.name;
    const auto contents = fuzz::dos_contents(path);
    fuzz::require(contents && host_names.count(*contents) == 1);
    fuzz::require(found.insert(*contents).second);
    listed[*contents] = record.name;
    fuzz::require(fuzz::dos_contents(dos_dir + "\\" + ascii_lower(record.name)) == contents);
    std::string host_path;
    fuzz::require(dos::to_host_path(path, host_path) == dos::error::none);
    fuzz::require(host_path == dir.host(host_names[*contents]).string());
  }
  fuzz::require(found.size() == host_names.size());

  for (const auto& [contents, name] : host_names)
    fuzz::require(fuzz::dos_contents(dos::from_host_argument(dir.host(name).string())) == contents);

  std::map<std::string, int> askers;
  for (const auto& [contents, name] : host_names) ++askers[asked_name(name)];
  for (const auto& [contents, name] : host_names) {
    const std::string alone = dos::from_host_argument(copy.host(name).string());
    fuzz::require(fuzz::dos_contents(alone) == contents);
    if (askers[asked_name(name)] == 1) fuzz::require(dos::names::upper(last_component(alone)) == listed[contents]);
  }
  return 0;
}
