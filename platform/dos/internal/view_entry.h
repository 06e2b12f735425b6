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
  // Removed by the program since the directory was read: kept in place so
  // that the listing's indexes stay valid, and handed out by no call.
  bool gone = false;
};

}  // namespace dos::view
