/*
 * Wraps POSIX descriptors in a movable object and supplies the functions that open one, from a
 * path, a temporary file or the process's standard streams. A write passes through `write`, which
 * expands line ends when asked, then `write_all`, which repeats the system call until every byte
 * is taken. A failed call leaves its errno in `error_`, while a failed open hands the number back
 * in `open_result`. The `owned_` flag decides whether the descriptor is closed here, so standard
 * streams can be wrapped again and again without closing them. Reads and writes cut short by a
 * signal go through `check_stop`, which throws if a stop was noted and otherwise lets the call be
 * repeated.
 */
#include "platform/runtime/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/runtime/cp866.h"
#include "platform/runtime/held_files.h"
#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/terminal_charset.h"

namespace platform {

namespace {
constexpr std::uint8_t carriage_return = 0x0D, line_feed = 0x0A;

std::optional<file_identity> identity_if_regular(const struct stat& found) {
  if (!S_ISREG(found.st_mode)) return std::nullopt;
  return file_identity{static_cast<std::uint64_t>(found.st_dev), static_cast<std::uint64_t>(found.st_ino)};
}
}  // namespace

// The constructor of `stream` is private and this struct is its friend, so the free functions
// below build their streams through it.
struct stream_factory {
  static stream make(int descriptor, stream_mode mode, bool owned) { return stream(descriptor, mode, owned); }
};

stream::stream(int descriptor, stream_mode mode, bool owned)
    : descriptor_(descriptor), mode_(mode), owned_(owned) {}

// The source is left with descriptor -1 and no ownership, so its destructor closes nothing and the
// descriptor has one owner at a time.
stream::stream(stream&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      mode_(other.mode_),
      owned_(std::exchange(other.owned_, false)),
      error_(other.error_),
      expanded_(std::move(other.expanded_)) {}

stream& stream::operator=(stream&& other) noexcept {
  // Without this test, assigning a stream to itself would close the descriptor it goes on holding.
  if (this != &other) {
    if (owned_) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    mode_ = other.mode_;
    owned_ = std::exchange(other.owned_, false);
    error_ = other.error_;
    expanded_ = std::move(other.expanded_);
  }
  return *this;
}

stream::~stream() {
  if (owned_) ::close(descriptor_);
}

// Must run straight after the failed call, before anything else can change errno. It gives false
// so that a caller can end with `|| fail()`.
bool stream::fail() {
  error_ = errno;
  return false;
}

std::ptrdiff_t stream::read(std::uint8_t* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, capacity);
    if (got >= 0) return got;
    // A stop requested while the read waited (a terminal, a pipe) is acted
    // on now rather than after the next byte arrives.
    if (errno != EINTR) {
      fail();
      return -1;
    }
    check_stop();
  }
}

// The system may take fewer bytes than it is offered: if 60 of 100 are taken, the next turn offers
// the remaining 40 from where the first stopped.
bool stream::write_all(const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(descriptor_, bytes, count);
    if (put < 0) {
      if (errno == EINTR) {
        check_stop();
        continue;
      }
      return fail();
    }
    // No bytes taken and no error would make the loop spin for ever. As errno says nothing in this
    // case, the failure is recorded as a full disk.
    if (put == 0) {
      error_ = ENOSPC;
      return false;
    }
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

bool stream::write(const std::uint8_t* bytes, std::size_t count) {
  if (mode_ == stream_mode::untranslated) return write_all(bytes, count);
  // An LF becomes two bytes at worst, so twice the largest chunk is always enough. The first chunk
  // is the largest, so one sizing serves the whole call.
  expanded_.resize(2 * std::min(count, stream_block_size));
  while (count > 0) {
    const std::size_t chunk = std::min(count, stream_block_size);
    std::size_t out = 0;
    for (std::size_t i = 0; i < chunk; ++i) {
      // The CR is stored every time, but `out` moves past it only when the byte is an LF;
      // otherwise the byte itself overwrites it. For "a" LF, the first CR is replaced by "a" at 0,
      // the second stays at 1 and the LF lands at 2. A CR already in the text is not looked at, so
      // CR LF comes out as CR CR LF.
      expanded_[out] = carriage_return;
      out += bytes[i] == line_feed;
      expanded_[out++] = bytes[i];
    }
    if (!write_all(expanded_.data(), out)) return false;
    bytes += chunk;
    count -= chunk;
  }
  return true;
}

bool stream::rewind() { return seek(0); }

std::optional<std::uint64_t> stream::position() const {
  // Moving by 0 from the current place only asks for the offset. The call fails on a pipe, and
  // `error_` is left alone.
  const off_t offset = ::lseek(descriptor_, 0, SEEK_CUR);
  if (offset < 0) return std::nullopt;
  return static_cast<std::uint64_t>(offset);
}

bool stream::seek(std::uint64_t offset) {
  const auto wanted = static_cast<off_t>(offset);
  return ::lseek(descriptor_, wanted, SEEK_SET) == wanted || fail();
}

bool stream::close() {
  // A stream that is not owned stays open, and its answer is whether a failure was recorded
  // earlier. A second close of an owned stream also ends here.
  if (!owned_) return error_ == 0;
  // Ownership is given up before the system call, so the destructor does not close the number
  // again even when this close fails; by then it could belong to another file.
  owned_ = false;
  const int descriptor = std::exchange(descriptor_, -1);
  return ::close(descriptor) == 0 || fail();
}

std::optional<file_identity> stream::identity() const {
  struct stat found {};
  if (::fstat(descriptor_, &found) != 0) return std::nullopt;
  return identity_if_regular(found);
}

bool stream::is_terminal() const { return ::isatty(descriptor_) == 1; }

stream standard_input() { return stream_factory::make(STDIN_FILENO, stream_mode::untranslated, false); }
stream standard_output(stream_mode mode) { return stream_factory::make(STDOUT_FILENO, mode, false); }

namespace {
// Call it while errno is still that of the failed open.
open_result opened(int descriptor, stream_mode mode) {
  if (descriptor < 0) return {std::nullopt, errno};
  return {stream_factory::make(descriptor, mode, true), 0};
}
}  // namespace

open_result open_for_reading(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat found {};
  // Opening a directory for reading succeeds and only the first read would fail, so it is caught
  // here.
  if (descriptor >= 0 && ::fstat(descriptor, &found) == 0 && S_ISDIR(found.st_mode)) {
    ::close(descriptor);
    return {std::nullopt, EISDIR};
  }
  return opened(descriptor, stream_mode::untranslated);
}

open_result open_file_for_reading(const std::string& path) {
  // Opening a FIFO without O_NONBLOCK waits for a writer; on a regular
  // file the flag changes nothing.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  struct stat found{};
  // The check is made on the open descriptor, so it concerns the very file that will be read, even
  // if the name changes meanwhile. A failed fstat is refused too: `found` starts zeroed, so the
  // error is then `not_a_regular_file`.
  if (descriptor >= 0 && (::fstat(descriptor, &found) != 0 || !S_ISREG(found.st_mode))) {
    const int error = S_ISDIR(found.st_mode) ? EISDIR : not_a_regular_file;
    ::close(descriptor);
    return {std::nullopt, error};
  }
  return opened(descriptor, stream_mode::untranslated);
}

std::string temporary_directory() {
  const char* chosen = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return chosen != nullptr && *chosen != '\0' ? chosen : "/tmp";
}

open_result create_temporary() {
  const std::filesystem::path directory = temporary_directory();
  int descriptor = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // EOPNOTSUPP comes from the file system, EISDIR from a kernel that does not know O_TMPFILE.
  // Other errors, such as a missing directory, are returned without trying a name.
  if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
    // A file system without nameless files: a named one, unlinked at once.
    std::string name = (directory / "encsniff.XXXXXX").string();
    descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor >= 0) ::unlink(name.c_str());
  }
  return opened(descriptor, stream_mode::untranslated);
}

bool standard_input_from_terminal() {
  const int terminal = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return false;
  const bool moved = ::dup2(terminal, STDIN_FILENO) == STDIN_FILENO;
  ::close(terminal);
  return moved;
}

std::optional<file_identity> identity_of(const std::string& path) {
  struct stat found {};
  if (::stat(path.c_str(), &found) != 0) return std::nullopt;
  return identity_if_regular(found);
}

std::string error_text(int error) {
  if (error == not_a_regular_file) return "Not a regular file";
  if (error == file_in_use) return "In use: another program is rewriting it";
  return std::strerror(error);
}

namespace {
int descriptor_of(console_stream where) {
  return where == console_stream::output ? STDOUT_FILENO : STDERR_FILENO;
}
}  // namespace

std::string console_text(std::string_view cp866_text) {
  return terminal_charset::from_cp866(terminal_charset::of_user_locale(), cp866_text);
}

bool write_message(console_stream where, std::string_view cp866_text) {
  return write_console_bytes(where, console_text(cp866_text));
}

bool write_console_bytes(console_stream where, std::string_view bytes) {
  stream console = stream_factory::make(descriptor_of(where), stream_mode::untranslated, false);
  return console.write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

bool write_report_line(std::string_view program, std::string_view text) {
  // The line is put together first and handed over in one piece, so that other writers to the
  // error stream are less likely to split it.
  std::string line(program);
  line.append(": ").append(text).append("\n");
  return write_console_bytes(console_stream::error, line);
}

bool console_is_terminal(console_stream where) { return ::isatty(descriptor_of(where)) != 0; }

bool messages_in_english() {
  // Worked out once, on the first call. `spelling` gives nothing as soon as one letter has no byte
  // in the set, so a single missing letter is enough to choose English.
  static const bool english =
      !terminal_charset::of_user_locale()
           .spelling("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"_cp866)
           .has_value();
  return english;
}

int write_answer(std::string_view program, std::string_view bytes) {
  stream output = stream_factory::make(STDOUT_FILENO, stream_mode::untranslated, false);
  if (output.write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) return 0;
  return standard_output_failed(program, output.error());
}

int standard_output_failed(std::string_view program, int error) {
  write_report_line(program, "standard output: " + error_text(error));
  return 1;
}

}  // namespace platform
