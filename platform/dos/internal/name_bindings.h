// The DOS names handed out in one directory, each bound to its host name for
// the life of the process. This is all a directory keeps until something
// needs its every entry, and once the program has left it: enough that the
// same names come back when it is listed, and that no name handed out is
// ever given to another entry.
#pragma once

#include <functional>
#include <string>
#include <string_view>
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

  // The alias a host name asks for, or the first after it that nobody holds
  // and `held` (a name on the disk the bindings may not know yet) does not
  // refuse.
  using held_test = std::function<bool(const std::string& dos_name)>;
  std::string new_alias(std::string_view host_name, const held_test& held = {}) const;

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
};

}  // namespace dos::view
