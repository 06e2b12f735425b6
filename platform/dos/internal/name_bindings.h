// The DOS names handed out in one directory, each bound to its host name for
// the life of the process, and the numbers the aliases among them took. This
// is what a directory keeps once the program has left it: enough that the
// same names come back when it is listed again, and that no name handed out
// is ever given to another entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/internal/position_index.h"

namespace dos::view {

class name_bindings {
 public:
  name_bindings() = default;
  name_bindings(const name_bindings&) = delete;
  name_bindings& operator=(const name_bindings&) = delete;

  const std::string* dos_of(std::string_view host_name) const;
  const std::string* host_of(std::string_view dos_name) const;
  bool taken(std::string_view dos_name) const { return host_of(dos_name) != nullptr; }

  // Binds a host name that has no DOS name yet to a DOS name nobody holds.
  void bind(std::string dos_name, std::string host_name);

  // A free NAME~N.EXT for a host name, N the lowest number that is free and
  // above every number the same cut of the stem handed out before.
  std::string new_alias(std::string_view host_name);

  // Gives back the room kept for growth, once the directory is left.
  void compact() { pairs_.shrink_to_fit(); }

 private:
  struct binding {
    std::string host;
    std::string dos;
  };
  std::vector<binding> pairs_;
  position_index<binding, &binding::host> by_host_{pairs_};
  position_index<binding, &binding::dos> by_dos_{pairs_};
  // By the first alias of each cut of a stem (FILE00~1.TXT, FILE0~10.TXT,
  // ...): the highest number handed out under that cut.
  std::unordered_map<std::string, std::uint64_t> last_number_;
};

}  // namespace dos::view
