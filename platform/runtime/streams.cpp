#include "platform/runtime/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/terminal_charset.h"

namespace platform {

namespace {
constexpr std::uint8_t carriage_return = 0x0D, line_feed = 0x0A, end_of_file_mark = 0x1A;

// Drops every CR from the bytes in place; gives the count that is left.
std::size_t drop_carriage_returns(std::uint8_t* bytes, std::size_t count) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bytes[kept] = bytes[i];
    kept += bytes[i] != carriage_return;
  }
  return kept;
}
}  // namespace

struct stream_factory {
  static stream make(int descriptor, stream_mode mode, bool owned) {
    return stream(descriptor, mode, owned);
  }
  static replacement make_replacement(stream file, std::string temporary_path, std::string target_path) {
    return replacement(std::move(file), std::move(temporary_path), std::move(target_path));
  }
};

stream::stream(int descriptor, stream_mode mode, bool owned)
    : descriptor_(descriptor), mode_(mode), owned_(owned) {}

stream::stream(stream&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      mode_(other.mode_),
      owned_(std::exchange(other.owned_, false)),
      input_ended_(other.input_ended_),
      error_(other.error_),
      expanded_(std::move(other.expanded_)) {}

stream& stream::operator=(stream&& other) noexcept {
  if (this != &other) {
    if (owned_) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    mode_ = other.mode_;
    owned_ = std::exchange(other.owned_, false);
    input_ended_ = other.input_ended_;
    error_ = other.error_;
    expanded_ = std::move(other.expanded_);
  }
  return *this;
}

stream::~stream() {
  if (owned_) ::close(descriptor_);
}

bool stream::fail() {
  error_ = errno;
  return false;
}

std::ptrdiff_t stream::read(std::uint8_t* buffer, std::size_t capacity) {
  while (!input_ended_) {
    const ssize_t got = ::read(descriptor_, buffer, capacity);
    if (got < 0) {
      // A stop requested while the read waited (a terminal, a pipe) is
      // acted on now rather than after the next byte arrives.
      if (errno == EINTR) {
        check_stop();
        continue;
      }
      fail();
      return -1;
    }
    if (got == 0 || mode_ == stream_mode::untranslated) return got;
    std::size_t count = static_cast<std::size_t>(got);
    if (const void* mark = std::memchr(buffer, end_of_file_mark, count)) {
      count = static_cast<std::size_t>(static_cast<const std::uint8_t*>(mark) - buffer);
      input_ended_ = true;
    }
    count = drop_carriage_returns(buffer, count);
    // A block of nothing but CRs is not the end of the input.
    if (count > 0) return static_cast<std::ptrdiff_t>(count);
  }
  return 0;
}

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
  expanded_.resize(2 * std::min(count, stream_block_size));
  while (count > 0) {
    const std::size_t chunk = std::min(count, stream_block_size);
    std::size_t out = 0;
    for (std::size_t i = 0; i < chunk; ++i) {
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

bool stream::rewind() {
  input_ended_ = false;
  return ::lseek(descriptor_, 0, SEEK_SET) == 0 || fail();
}

bool stream::sync() { return ::fsync(descriptor_) == 0 || fail(); }

bool stream::close() {
  if (!owned_) return error_ == 0;
  owned_ = false;
  const int descriptor = std::exchange(descriptor_, -1);
  return ::close(descriptor) == 0 || fail();
}

stream standard_input() { return stream(STDIN_FILENO, stream_mode::dos_text, false); }
stream standard_output() { return standard_output(stream_mode::dos_text); }
stream standard_output(stream_mode mode) { return stream(STDOUT_FILENO, mode, false); }

namespace {
open_result opened(int descriptor, stream_mode mode) {
  if (descriptor < 0) return {std::nullopt, errno};
  return {stream_factory::make(descriptor, mode, true), 0};
}
}  // namespace

open_result open_for_reading(const std::string& path) {
  return opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC), stream_mode::untranslated);
}

open_result create_for_writing(const std::string& path, stream_mode mode) {
  return opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), mode);
}

open_result create_temporary() {
  std::error_code failure;
  const std::filesystem::path directory = std::filesystem::temp_directory_path(failure);
  if (failure) return {std::nullopt, failure.value()};
  int descriptor = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
    // A file system without nameless files: a named one, unlinked at once.
    std::string name = (directory / "encsniff.XXXXXX").string();
    descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor >= 0) ::unlink(name.c_str());
  }
  return opened(descriptor, stream_mode::untranslated);
}

replacement::replacement(stream file, std::string temporary_path, std::string target_path)
    : file_(std::move(file)), temporary_path_(std::move(temporary_path)), target_path_(std::move(target_path)) {}

replacement::replacement(replacement&& other) noexcept
    : file_(std::move(other.file_)),
      temporary_path_(std::move(other.temporary_path_)),
      target_path_(std::move(other.target_path_)),
      committed_(std::exchange(other.committed_, true)),
      error_(other.error_) {}

replacement::~replacement() {
  if (!committed_) ::unlink(temporary_path_.c_str());
}

bool replacement::commit() {
  committed_ = true;
  // On the disk before it takes the old file's place, so that a crash
  // leaves one whole file or the other.
  if (file_.sync() && file_.close() && ::rename(temporary_path_.c_str(), target_path_.c_str()) == 0)
    return true;
  error_ = file_.error() != 0 ? file_.error() : errno;
  ::unlink(temporary_path_.c_str());
  return false;
}

replacement_result create_replacement(const std::string& path, stream_mode mode) {
  std::error_code failure;
  // The file a link points to is the one replaced; the link stays.
  std::filesystem::path target = std::filesystem::canonical(path, failure);
  if (failure) target = std::filesystem::absolute(path, failure);
  if (failure) return {std::nullopt, failure.value()};
  if (::access(target.c_str(), W_OK) != 0) return {std::nullopt, errno};
  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return {std::nullopt, errno};
  // The owner is kept where the system lets us (it does for the superuser),
  // before the mode, since a change of owner clears the set-id bits.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 &&
      ((::fchown(descriptor, old.st_uid, old.st_gid) != 0 && errno != EPERM) ||
       ::fchmod(descriptor, old.st_mode & 07777) != 0)) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return {std::nullopt, error};
  }
  return {stream_factory::make_replacement(stream_factory::make(descriptor, mode, true), temporary, target.string()),
          0};
}

status_result status_of(const std::string& path) {
  struct stat found {};
  if (::stat(path.c_str(), &found) != 0) return {std::nullopt, errno};
  return {file_status{static_cast<std::uint64_t>(found.st_size), found.st_mtim.tv_sec, found.st_mtim.tv_nsec}, 0};
}

bool is_regular_file(const std::string& path) {
  struct stat found {};
  return ::stat(path.c_str(), &found) == 0 && S_ISREG(found.st_mode);
}

std::string error_text(int error) { return std::strerror(error); }

namespace {
int descriptor_of(console_stream where) {
  return where == console_stream::output ? STDOUT_FILENO : STDERR_FILENO;
}

bool write_console(console_stream where, std::string_view bytes, stream_mode mode) {
  stream console = stream_factory::make(descriptor_of(where), mode, false);
  return console.write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

bool write_console(console_stream where, std::string_view bytes) {
  return write_console(where, bytes,
                       where == console_stream::output ? stream_mode::dos_text : stream_mode::untranslated);
}

std::string in_user_locale(std::string_view cp866_text) {
  return terminal_charset::from_cp866(terminal_charset::of_user_locale(), cp866_text);
}
}  // namespace

bool write_console_text(console_stream where, std::string_view cp866_text) {
  if (::isatty(descriptor_of(where))) return write_console(where, in_user_locale(cp866_text));
  return write_console(where, cp866_text);
}

bool write_message(console_stream where, std::string_view cp866_text) {
  return write_console(where, in_user_locale(cp866_text), stream_mode::untranslated);
}

bool write_console_bytes(console_stream where, std::string_view bytes) { return write_console(where, bytes); }

}  // namespace platform
