// A filter program's streams: standard input and output carrying bytes as
// they are, named files untranslated unless CR LF line ends are asked for,
// a temporary file that vanishes when closed, and console text in the
// character set of the user's locale. Every failure is reported to the
// caller, never swallowed.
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

// `dos_text` writes every LF as CR LF; reading is always untranslated.
enum class stream_mode { untranslated, dos_text };

// A file as the system tells files apart: two names, or a name and an open
// stream, reach one file exactly when these are equal.
struct file_identity {
  std::uint64_t device = 0, inode = 0;
  bool operator==(const file_identity&) const = default;
};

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
  // Where reading has got to in a file, and a return there; nothing for a
  // stream that cannot go back (a pipe, a terminal).
  std::optional<std::uint64_t> position() const;
  bool seek(std::uint64_t offset);
  // A close can be the first report of a failed write, so it is checked too.
  bool close();

  // The system's number for the last failure.
  int error() const { return error_; }

  // Which file this is, for a regular file; nothing for a terminal, a pipe
  // or a device, which can be neither read twice nor lose what they held.
  std::optional<file_identity> identity() const;
  bool is_terminal() const;

 private:
  friend struct stream_factory;
  friend class output_file;
  stream(int descriptor, stream_mode mode, bool owned);

  bool write_all(const std::uint8_t* bytes, std::size_t count);
  bool fail();

  int descriptor_ = -1;
  stream_mode mode_ = stream_mode::untranslated;
  bool owned_ = false;
  int error_ = 0;
  std::vector<std::uint8_t> expanded_;
};

stream standard_input();
stream standard_output(stream_mode mode = stream_mode::untranslated);

struct open_result {
  std::optional<stream> file;
  int error = 0;
};

// A directory is refused (EISDIR): it holds no bytes to read.
open_result open_for_reading(const std::string& path);
// A regular file only, never waiting: a FIFO, a device or a socket is
// `not_a_regular_file`, a directory EISDIR.
open_result open_file_for_reading(const std::string& path);
// In the system's temporary directory, nameless from the moment it exists,
// so no end of the program can leave it behind.
open_result create_temporary();
// Standard input opened afresh on the process's controlling terminal, for
// a full-screen program whose text came through a pipe; false when there
// is none.
bool standard_input_from_terminal();

// That directory: $TMPDIR, else /tmp.
std::string temporary_directory();

// The regular file `path` reaches, links followed; nothing for anything
// else or a name that reaches nothing.
std::optional<file_identity> identity_of(const std::string& path);

// Our own refusal of a name where something other than a regular file, a
// device or nothing stands (a link, a FIFO, a socket); never a system number.
inline constexpr int not_a_regular_file = -1;

// The system's text for an error number, or for `not_a_regular_file`.
std::string error_text(int error);

// The console: CP866 text shown in the character set of the user's locale,
// wherever the stream goes (a terminal, a pipe, a file), with the line ends
// the text has.
enum class console_stream { output, error };
// CP866 text as the locale's character set shows it.
std::string console_text(std::string_view cp866_text);
// A message to the user, CP866 text shown so.
bool write_message(console_stream where, std::string_view cp866_text);
// Bytes already in the locale's set (a host name, a path) go out as they are.
bool write_console_bytes(console_stream where, std::string_view bytes);
// One line of a command-line run's report, "PROGRAM: TEXT", on the error
// stream as Linux tools write theirs; TEXT is in the locale's set already.
bool write_report_line(std::string_view program, std::string_view text);
// Whether the stream is the user's terminal (not a file, a pipe or nothing).
bool console_is_terminal(console_stream where);

// Whether the user's locale lacks a Russian letter, so that a Russian
// message would reach the user as question marks: every program then
// writes its stream messages in English (the screens draw look-alikes).
bool messages_in_english();

// A command's answer on standard output (a help text, a listing, a
// version), in the locale's set already. Gives the exit code: 0, or 1
// when standard output cannot take it, which "PROGRAM: standard output:
// REASON" then says on the error stream.
int write_answer(std::string_view program, std::string_view bytes);
// That report for a failed write of standard output; gives 1.
int standard_output_failed(std::string_view program, int error);

}  // namespace platform
