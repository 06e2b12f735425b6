// One entry of a host directory as the DOS view lists it: what the view's
// calls hand out and what a directory's listing keeps.
#pragma once

#include <cstdint>
#include <string>

namespace dos::view {

enum class kind : std::uint8_t { regular, directory, other };

struct entry {
  std::string host;  // host name, in the character set of the user's locale
  std::string dos;   // the DOS name it is listed under
  kind type;
};

}  // namespace dos::view
