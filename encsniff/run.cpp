#include "encsniff/internal/run.h"

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "encsniff/internal/guess.h"
#include "encsniff/internal/recoding.h"
#include "encsniff/internal/utf8_fault_text.h"
#include "encsniff/quoted_printable.h"
#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/stop_signals.h"
#include "platform/runtime/streams.h"

namespace encsniff {

namespace {

using platform::stream;
constexpr auto error_stream = platform::console_stream::error;
constexpr int success = 0, failure = 1;

enum class pass_end { done, read_failed, write_failed };

// Reads the input to its end and hands every block of bytes that reaches
// the output stage to `emit`, which gives false when its write failed.
template <typename Emit>
pass_end run_pass(stream& input, bool quoted_printable, Emit emit) {
  std::vector<std::uint8_t> block(platform::stream_block_size);
  quoted_printable_decoder decoder;
  std::string decoded;
  for (;;) {
    platform::check_stop();
    const std::ptrdiff_t got = input.read(block.data(), block.size());
    if (got < 0) return pass_end::read_failed;
    if (!quoted_printable) {
      if (got == 0) return pass_end::done;
      if (!emit(block.data(), static_cast<std::size_t>(got))) return pass_end::write_failed;
      continue;
    }
    decoded.clear();
    if (got == 0)
      decoder.finish(decoded);
    else
      decoder.decode(block.data(), static_cast<std::size_t>(got), decoded);
    if (!decoded.empty() && !emit(reinterpret_cast<std::uint8_t*>(decoded.data()), decoded.size()))
      return pass_end::write_failed;
    if (got == 0) return pass_end::done;
  }
}

// Where the result goes: standard output, the named file, or, when the
// output is the input itself or a run may stop halfway (UTF-8 input), a
// replacement of an existing file that takes its place only once it is
// complete. A device or a pipe cannot lose what it held, and is never
// replaced.
class output_target {
 public:
  bool open(const std::string* name, platform::stream_mode mode, bool replace) {
    if (!name) {
      stream_ = platform::standard_output();
    } else if (replace && platform::is_regular_file(*name)) {
      auto created = platform::create_replacement(*name, mode);
      if (!created.file) return false;
      replacement_.emplace(std::move(*created.file));
    } else {
      const bool is_new = !platform::status_of(*name).status;
      auto created = platform::create_for_writing(*name, mode);
      if (!created.file) return false;
      stream_ = std::move(created.file);
      if (is_new) new_file_ = *name;
    }
    return true;
  }
  bool write(const std::uint8_t* bytes, std::size_t count) { return file().write(bytes, count); }
  bool finish() { return replacement_ ? replacement_->commit() : stream_->close(); }
  // A stopped run leaves no output file: a replacement is dropped, a file
  // the run created is removed, and what was there before stays.
  void discard() {
    replacement_.reset();
    if (!new_file_) return;
    stream_->close();
    std::error_code ignored;
    std::filesystem::remove(*new_file_, ignored);
  }

 private:
  stream& file() { return replacement_ ? replacement_->file() : *stream_; }

  std::optional<stream> stream_;
  std::optional<platform::replacement> replacement_;
  std::optional<std::string> new_file_;
};

// The output stage of a pass: each block converted, then written. A
// conversion that stops ends the pass as a failed write would; the
// recoding's fault tells the two apart.
auto recoding_into(output_target& output, recoding& recode) {
  return [&output, &recode](std::uint8_t* bytes, std::size_t count) {
    const auto converted = recode.convert(bytes, count);
    return converted && output.write(converted->data(), converted->size());
  };
}

class conversion {
 public:
  conversion(const run_settings& settings, message_catalogue& messages, bool same)
      : settings_(settings), messages_(messages), same_(same) {}

  int run();

 private:
  const std::string* name(std::size_t index) const {
    return index < settings_.file_names.size() ? &settings_.file_names[index] : nullptr;
  }
  const std::string* input_name() const { return name(0); }
  const std::string* output_name() const { return name(1); }

  int guess_run(stream& input);
  int forced_run(stream& input);
  int convert_into(output_target& output, recoding& recode, pass_end end);
  bool open_output(output_target& output, int input_encoding) const;
  int fail(int id, std::string_view name = {});
  int pass_failed(pass_end end);
  void announce(int input_message, int input_encoding);

  const run_settings& settings_;
  message_catalogue& messages_;
  bool same_;
};

int conversion::fail(int id, std::string_view name) {
  if (name.empty())
    say(messages_, error_stream, id);
  else
    say(messages_, error_stream, id, {shown_name(name)});
  return failure;
}

int conversion::pass_failed(pass_end end) {
  if (end == pass_end::read_failed) return fail(msg_no_input_file, input_name() ? *input_name() : "stdin");
  return fail(msg_write_failed);
}

void conversion::announce(int input_message, int input_encoding) {
  if (settings_.silent) return;
  say(messages_, error_stream, input_message, {encoding_name(input_encoding)});
  say(messages_, error_stream, msg_output_encoding, {encoding_name(settings_.output_encoding)});
}

bool conversion::open_output(output_target& output, int input_encoding) const {
  const auto mode = settings_.text_output ? platform::stream_mode::dos_text : platform::stream_mode::untranslated;
  return output.open(output_name(), mode, same_ || input_encoding == utf8_index);
}

// Ends a pass that wrote through `recode` into `output`: a conversion from
// UTF-8 that stopped says where and why, and leaves no output.
int conversion::convert_into(output_target& output, recoding& recode, pass_end end) {
  if (end == pass_end::done && recode.finish()) return output.finish() ? success : fail(msg_write_failed);
  const utf8_fault& fault = recode.fault();
  if (fault.what == utf8_fault::kind::none) return pass_failed(end);
  output.discard();
  report_utf8_fault(messages_, fault, settings_.output_encoding);
  return failure;
}

// The whole input goes into a nameless temporary file while it is scored;
// only then is the output opened and the copy recoded into it.
int conversion::guess_run(stream& input) {
  auto temporary = platform::create_temporary();
  if (!temporary.file) return fail(msg_no_temporary_file);
  stream& held = *temporary.file;
  guesser scores;
  const pass_end end = run_pass(input, settings_.quoted_printable, [&](std::uint8_t* bytes, std::size_t count) {
    scores.score_block(bytes, count);
    return held.write(bytes, count);
  });
  if (end != pass_end::done) return pass_failed(end);
  input.close();

  const int guessed = scores.looks_like_utf8_cyrillic() ? utf8_index : scores.pick_guess();
  announce(msg_guessed_input, guessed);
  recoding recode(guessed, settings_.output_encoding);
  if (!held.rewind()) return fail(msg_write_failed);
  output_target output;
  if (!open_output(output, guessed)) return fail(msg_no_output_file, *output_name());
  // The held copy is the program's own: not reading it back is a failure
  // of the output as much as not writing it.
  const pass_end copied = run_pass(held, false, recoding_into(output, recode));
  return convert_into(output, recode, copied == pass_end::read_failed ? pass_end::write_failed : copied);
}

// The encoding is known from the start, so the bytes go straight out; a
// same-file run writes into the file's replacement, never over the input.
int conversion::forced_run(stream& input) {
  const int forced = *settings_.forced_input_encoding;
  recoding recode(forced, settings_.output_encoding);
  announce(msg_forced_input, forced);
  output_target output;
  if (!open_output(output, forced)) return fail(msg_no_output_file, *output_name());
  const pass_end end = run_pass(input, settings_.quoted_printable, recoding_into(output, recode));
  input.close();
  return convert_into(output, recode, end);
}

int conversion::run() {
  if (!input_name()) {
    stream input = platform::standard_input();
    return settings_.forced_input_encoding ? forced_run(input) : guess_run(input);
  }
  auto opened = platform::open_for_reading(*input_name());
  if (!opened.file) return fail(msg_no_input_file, *input_name());
  return settings_.forced_input_encoding ? forced_run(*opened.file) : guess_run(*opened.file);
}

}  // namespace

bool same_file(const std::string& input_name, const std::string& output_name) {
  const auto input = platform::status_of(input_name);
  if (!input.status)
    platform::write_console_text(error_stream,
                                 shown_name(input_name) + ": " + platform::error_text(input.error) + "\n");
  const auto output = platform::status_of(output_name);
  if (!input.status || !output.status) return false;
  return *input.status == *output.status;
}

// A stop by signal (Ctrl-C, a kill, a closed terminal) unwinds through the
// run, so that a replacement not yet complete is removed and the input
// stays the only copy.
int run_conversion(const run_settings& settings, message_catalogue& messages, bool same) {
  platform::install_signal_handlers();
  try {
    return conversion(settings, messages, same).run();
  } catch (const platform::program_exit& stop) {
    return stop.code;
  }
}

}  // namespace encsniff
