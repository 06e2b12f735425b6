// Where a program's own files lie on the host: beside the program itself,
// and in the data directory of an installed suite. A DOS program found its
// files in the current directory; on Linux the program and its files are
// installed apart from the user's folders, so each program also looks here.
#pragma once

#include <string>

namespace dos {

// The host directory that holds the running program, or empty when the
// system does not say.
std::string program_host_directory();

// The host directory where an installed suite keeps its data files (the
// help file, sample tables): the one that lies where the installation puts
// it next to the running program's directory when there is one, else the
// one the suite was configured to install into.
std::string data_host_directory();

}  // namespace dos
