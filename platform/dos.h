// The MS-DOS file services over the host file system, as a DOS view of it:
// drive C: is the host root, names are CP866 and found without regard to
// case, host names that do not fit 8.3 appear under stable NAME~1.EXT
// aliases. Every call reports a DOS error number (0 is success).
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
                     write_protected = 19, seek_error = 25, general_failure = 31, disk_read = 100,
                     disk_write = 101;
}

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

int find_first(std::string_view path_mask, std::uint8_t attr_mask, search_record& found);
int find_next(search_record& found);

enum class open_mode { read = 0, write = 1, read_write = 2 };
using handle = int;

int open(std::string_view path, open_mode mode, handle& h);
int create(std::string_view path, handle& h);  // truncates an existing file
// Creates like `create`, giving the new file the host permission bits of
// `model`, so that a file rewritten through its backup stays as private as
// it was.
int create_like(std::string_view path, std::string_view model, handle& h);
int read(handle h, void* buffer, std::size_t count, std::size_t& got);
int write(handle h, const void* buffer, std::size_t count);  // a short write is disk_write
enum class seek_from { start = 0, current = 1, end = 2 };
int seek(handle h, std::int64_t offset, seek_from from, std::int64_t& position);
int file_size(handle h, std::int64_t& size);
int get_time(handle h, std::uint32_t& packed);
int close(handle h);

int rename(std::string_view from, std::string_view to);
int erase(std::string_view path);
int get_attributes(std::string_view path, std::uint8_t& attr);
int set_attributes(std::string_view path, std::uint8_t attr);

int make_dir(std::string_view path);
int remove_dir(std::string_view path);
int change_dir(std::string_view path);
int current_drive();  // 0 = A:, 2 = C:
int current_dir(int drive, std::string& path);  // drive 0 = current, 1 = A:; without "C:\"
int select_disk(int drive);  // returns the number of logical drives

// Bytes; -1 for a drive that does not exist (drive 0 = current, 3 = C:).
std::int64_t disk_size(int drive);
std::int64_t disk_free(int drive);

std::uint16_t dos_version();  // major in the low byte, minor in the high byte

// Starts a program and waits for it; arguments are passed as a list.
int exec(std::string_view program, const std::vector<std::string>& arguments, int& exit_code);

// A command-line argument (a host path) as the DOS path the program sees.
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
