// The MS-DOS file services over the host file system, as a DOS view of it:
// drive C: is the host root, names are CP866 and found without regard to
// case, host names that do not fit 8.3 appear under aliases (NA~CODE.EXT)
// that follow from the host name alone. Every call reports a DOS error
// number (0 is success).
//
// Paths take "\" and "/", an optional "C:", "." and ".."; blanks before a
// name's dot and at its end do not count, as on DOS. A name is looked up
// first among the DOS names handed out in its directory, then among host
// names: all of them once the directory is listed (by a wildcard search),
// until then the host names spelled as given, in upper or lower case. A
// DOS name once listed stays bound to its host name for the life of the
// process, so a file renamed to its backup and created again under its old
// name keeps its host name. Only regular files open as files: directories,
// devices, FIFOs and sockets are refused with access_denied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

namespace error {
inline constexpr int none = 0, invalid_function = 1, file_not_found = 2, path_not_found = 3,
                     too_many_open_files = 4, access_denied = 5, invalid_handle = 6, out_of_memory = 8,
                     bad_environment = 10, bad_format = 11, invalid_drive = 15,
                     current_directory = 16, not_same_device = 17, no_more_files = 18,
                     write_protected = 19, seek_error = 25, general_failure = 31,
                     sharing_violation = 32, disk_read = 100, disk_write = 101;
}

// What a DOS error number means, in a few English words, for the reports
// of a program that runs without a screen.
std::string_view error_text(int dos_error);

namespace attribute {
inline constexpr std::uint8_t read_only = 0x01, hidden = 0x02, system = 0x04, volume_label = 0x08,
                              directory = 0x10, archive = 0x20, any_file = 0x3F;
}

// A directory-search record: what find_first and find_next fill.
struct search_record {
  std::uint8_t attr = 0;
  std::uint32_t time = 0;  // packed DOS date (high word) and time (low word)
  std::uint64_t size = 0;
  std::string name;        // 8.3, CP866, upper case
  // The search's own state.
  std::uint64_t search_id = 0;
};

// The mask's last component may hold "*" and "?"; a mask without a dot
// that holds a "*" covers every extension. Normal files are always found;
// hidden, system and directory entries (with "." and "..", except in the
// root) only when attr_mask has their bits. There is no volume label.
// Errors: no_more_files when nothing (more) matches, path_not_found for a
// bad directory.
int find_first(std::string_view path_mask, std::uint8_t attr_mask, search_record& found);
int find_next(search_record& found);

enum class open_mode { read = 0, write = 1, read_write = 2 };
using handle = int;

int open(std::string_view path, open_mode mode, handle& h);
// Creates a new file at `path`, never writing through what is there. An
// older plain file of that name is removed first, unless it is read-only
// (access_denied) or another program is still writing it
// (sharing_violation); a symbolic link, a directory, a FIFO or anything
// else that is not a plain file is refused with access_denied and left as
// it is. The file stays its writer's own while any handle to it is open:
// another create of that name meanwhile gets sharing_violation.
int create(std::string_view path, handle& h);
// A second handle on the same open file, as DOS's duplicate handle: it
// keeps a created file its writer's own after the first is closed.
int duplicate(handle h, handle& copy);
int read(handle h, void* buffer, std::size_t count, std::size_t& got);
int write(handle h, const void* buffer, std::size_t count);  // a short write is disk_write
enum class seek_from { start = 0, current = 1, end = 2 };
int seek(handle h, std::int64_t offset, seek_from from, std::int64_t& position);
int file_size(handle h, std::int64_t& size);
int get_time(handle h, std::uint32_t& packed);
int close(handle h);

int rename(std::string_view from, std::string_view to);  // access_denied when `to` exists
int erase(std::string_view path);  // access_denied for a read-only file or a directory
// Directory; read-only when the owner may not write; hidden for host names
// starting with "."; archive on regular files; system on anything else.
int get_attributes(std::string_view path, std::uint8_t& attr);
// Read-only takes every write permission away, clearing it gives the owner
// write permission back; the other bits are accepted and do not last.
int set_attributes(std::string_view path, std::uint8_t attr);

int make_dir(std::string_view path);
int remove_dir(std::string_view path);  // current_directory for the current one
int change_dir(std::string_view path);
int current_drive();  // 0 = A:, 2 = C:
int current_dir(int drive, std::string& path);  // drive 0 = current, 1 = A:; without "C:\"
int select_disk(int drive);  // returns the number of logical drives

// Bytes of the file system that holds the current directory; -1 for a
// drive that does not exist (drive 0 = current, 3 = C:).
std::int64_t disk_size(int drive);
std::int64_t disk_free(int drive);

std::uint16_t dos_version();  // major in the low byte, minor in the high byte

// Starts a program and waits for it, lending it the terminal. When this
// process holds the terminal in the foreground the program runs as a shell
// runs a job, in a process group of its own that has the terminal until it
// ends, so that Ctrl-C and Ctrl-Z reach it alone; a Ctrl-Z stops this
// process too when a shell with job control can continue both, and is
// passed over otherwise. Without the terminal this process ignores the
// interrupt and quit keys while the program runs. Arguments
// are passed as a list, never through a shell; one that names an entry of
// the DOS view reaches the program as that entry's host path. A program
// ended by a signal gives 128 + the signal number.
int exec(std::string_view program, const std::vector<std::string>& arguments, int& exit_code);

// Whoever owns the terminal (the screen machine) lends it to the program
// exec runs and takes it back when that program ends, drawing its screen
// anew; until someone says so, there is nothing to lend.
struct terminal_lender {
  void (*lend)() = nullptr;
  void (*take_back)() = nullptr;
};
void set_terminal_lender(terminal_lender lender);

// A command-line argument (a host path) as the DOS path the program sees:
// an absolute path becomes "C:\..." with DOS names, or a path relative to
// the current directory when it lies inside it; a relative one stays
// relative with "\" separators, each component spelled as typed where that
// reaches the same entry, else by its DOS name. A new name that does not
// fit 8.3 gets its alias at once, so creating it keeps the host name.
std::string from_host_argument(std::string_view host_path);
// The host path a DOS path stands for (for messages and tests).
int to_host_path(std::string_view dos_path, std::string& host_path);

// Tests stand in for a full disk: after `bytes` more bytes have been
// written, every write fails with disk_write.
namespace fault {
void fail_writes_after(std::uint64_t bytes);
void clear();
}  // namespace fault

}  // namespace dos
