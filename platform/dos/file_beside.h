// A host file worked on from its own directory, as a user in that
// directory would name it: the DOS path of a file deep in a tree is soon
// longer than DOS names may be, its own name in its directory never is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// What a command-line run reports of a file it worked on: the name the user
// knows it by (the last part of its host path, or of the DOS name where the
// view knows no host path), and its size (0 when it cannot be opened).
std::string reported_name(std::string_view dos_name);
std::int64_t reported_size(std::string_view dos_name);

class file_beside {
 public:
  // Enters the directory of `host_path` (a command-line argument) and gives
  // the file's DOS name there; a path ending in "/" names its last
  // component. The directory the program was in is entered again at the end.
  explicit file_beside(std::string_view host_path);
  ~file_beside();
  file_beside(const file_beside&) = delete;
  file_beside& operator=(const file_beside&) = delete;

  // The DOS error of entering the directory; 0 when the name below holds.
  int error() const { return error_; }
  const std::string& dos_name() const { return dos_name_; }

 private:
  std::string came_from_;
  std::string dos_name_;
  int error_ = 0;
  bool moved_ = false;
};

}  // namespace dos
