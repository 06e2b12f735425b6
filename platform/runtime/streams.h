// The DOS run-time library's streams for a filter program: standard input
// and output as DOS text streams (CR dropped and Ctrl-Z ending the input on
// reading, LF written as CR LF), named files untranslated unless asked, a
// temporary file that vanishes when closed, console text in the terminal's
// own encoding, and the file status a filter needs to tell whether two names
// are one file. Every failure is reported to the caller, never swallowed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Large enough that the system calls cost little next to the work per byte.
inline constexpr std::size_t stream_block_size = 64 * 1024;

enum class stream_mode { untranslated, dos_text };

// An open file or standard stream; moved, never copied; closed when
// destroyed. Writes go straight to the system, so a failure shows at the
// write that caused it.
class stream {
 public:
  stream(stream&& other) noexcept;
  stream& operator=(stream&& other) noexcept;
  stream(const stream&) = delete;
  stream& operator=(const stream&) = delete;
  ~stream();

  // Up to `capacity` bytes; 0 at the end of the input, -1 on a read error.
  // A stop by signal that interrupts a wait here or in `write` unwinds as
  // the run-time's stop (program_exit).
  std::ptrdiff_t read(std::uint8_t* buffer, std::size_t capacity);
  bool write(const std::uint8_t* bytes, std::size_t count);
  bool rewind();
  // Waits until what was written is on the disk.
  bool sync();
  // A close can be the first report of a failed write, so it is checked too.
  bool close();

  // The system's number for the last failure.
  int error() const { return error_; }

 private:
  friend stream standard_input();
  friend stream standard_output(stream_mode mode);
  friend struct stream_factory;
  stream(int descriptor, stream_mode mode, bool owned);

  bool write_all(const std::uint8_t* bytes, std::size_t count);
  bool fail();

  int descriptor_ = -1;
  stream_mode mode_ = stream_mode::untranslated;
  bool owned_ = false;
  bool input_ended_ = false;
  int error_ = 0;
  std::vector<std::uint8_t> expanded_;
};

stream standard_input();   // a DOS text stream
stream standard_output();  // a DOS text stream
// Standard output for what is no DOS text: lines of a listing for the
// host's own tools.
stream standard_output(stream_mode mode);

struct open_result {
  std::optional<stream> file;
  int error = 0;
};

open_result open_for_reading(const std::string& path);
// Creates the file or empties an existing one.
open_result create_for_writing(const std::string& path, stream_mode mode);
// In the system's temporary directory, nameless from the moment it exists,
// so no end of the program can leave it behind.
open_result create_temporary();

// New contents for an existing regular file, written beside it and put in
// its place only by `commit`, so that a failure at any point leaves the old
// file as it was. A symbolic link stays a link (the file it points to is
// replaced), and the permission bits of the old file are kept. A file the
// user may not write is refused, as opening it for writing would be.
class replacement {
 public:
  replacement(replacement&& other) noexcept;
  replacement& operator=(replacement&&) = delete;
  replacement(const replacement&) = delete;
  ~replacement();  // an uncommitted replacement is removed

  stream& file() { return file_; }
  bool commit();
  int error() const { return error_; }

 private:
  friend struct stream_factory;
  replacement(stream file, std::string temporary_path, std::string target_path);

  stream file_;
  std::string temporary_path_, target_path_;
  bool committed_ = false;
  int error_ = 0;
};

struct replacement_result {
  std::optional<replacement> file;
  int error = 0;
};
replacement_result create_replacement(const std::string& path, stream_mode mode);

struct file_status {
  std::uint64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;
  bool operator==(const file_status&) const = default;
};
struct status_result {
  std::optional<file_status> status;
  int error = 0;
};
status_result status_of(const std::string& path);
// False for a device, a pipe, a directory or a missing file.
bool is_regular_file(const std::string& path);

// The system's text for an error number.
std::string error_text(int error);

// The console: CP866 text shown in the character set of the user's locale
// when the stream is a terminal, and passed on as CP866 bytes when it is
// redirected. Standard output keeps its DOS text-stream line ends either way.
enum class console_stream { output, error };
bool write_console_text(console_stream where, std::string_view cp866_text);
// A message to the user: CP866 text in the character set of the user's
// locale wherever the stream leads (a terminal, a pipe, a file), its line
// ends as they are.
bool write_message(console_stream where, std::string_view cp866_text);
// Bytes that are not CP866 text (a host path in a warning) go out as they are.
bool write_console_bytes(console_stream where, std::string_view bytes);

}  // namespace platform
