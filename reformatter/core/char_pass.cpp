#include "reformatter/core/internal/char_pass.h"

#include <cstring>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/program_state.h"

namespace reformatter {

namespace {

constexpr char ctrl_z = 0x1A;
constexpr std::size_t block_size = 1 << 16;

void check(int dos_error) {
  if (dos_error != dos::error::none) platform::runtime_error(dos_error);
}

// The source of a standard job (the locked text) read a block at a time
// through a handle of its own, from its first byte: text_file hands
// characters over one call at a time, which alone costs several times the
// work done on them.
class source_blocks {
 public:
  explicit source_blocks(dos::handle source) : buffer_(block_size) {
    check(dos::duplicate(source, handle_));
    std::int64_t position = 0;
    check(dos::seek(handle_, 0, dos::seek_from::start, position));
  }
  ~source_blocks() { dos::close(handle_); }
  source_blocks(const source_blocks&) = delete;
  source_blocks& operator=(const source_blocks&) = delete;

  // The next characters; empty once the end or a Ctrl-Z is reached.
  std::string_view next() {
    if (ended_) return {};
    std::size_t got = 0;
    check(dos::read(handle_, buffer_.data(), buffer_.size(), got));
    const auto* stop = static_cast<const char*>(std::memchr(buffer_.data(), ctrl_z, got));
    if (stop != nullptr || got == 0) ended_ = true;
    return {buffer_.data(), stop != nullptr ? static_cast<std::size_t>(stop - buffer_.data()) : got};
  }

 private:
  dos::handle handle_ = -1;
  bool ended_ = false;
  std::vector<char> buffer_;
};

}  // namespace

// The bar is advanced once a block rather than once a character: it counts
// every character and draws the same squares, and the call per character
// would cost more than the conversion.
void for_each_source_block(text_job& job, const block_step& step) {
  source_blocks blocks(job.source.handle());
  std::string out;
  job.chars_done = 0;
  for (std::string_view block; !(block = blocks.next()).empty();) {
    out.clear();
    step(block, false, out);
    job.target.write(out);
    job.last_char = block.back();
    job.chars_done += static_cast<std::uint32_t>(block.size());
    job.show_progress();
  }
  out.clear();
  step({}, true, out);
  job.target.write(out);
  job.target.close();
}

void convert_code_page(text_job& job, const byte_map& to_dos, const byte_map& from_dos) {
  for_each_source_block(job, [&](std::string_view block, bool, std::string& out) {
    const byte_map& map = state().normal_mode ? to_dos : from_dos;
    out.resize(block.size());
    for (std::size_t i = 0; i < block.size(); ++i) out[i] = map_byte(map, block[i]);
  });
}

}  // namespace reformatter
