#include "encsniff/internal/run.h"

#include <array>
#include <optional>
#include <vector>

#include "encsniff/internal/guess.h"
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

void recode(const recode_table& table, std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[i] = table[bytes[i]];
}

// Where the result goes: standard output, the named file, or, when the
// output is the input itself, a replacement that takes the file's place
// only once it is complete. A device or a pipe cannot lose what it held, and
// is never replaced.
class output_target {
 public:
  bool open(const std::string* name, platform::stream_mode mode, bool same) {
    if (!name) {
      stream_ = platform::standard_output();
    } else if (same && platform::is_regular_file(*name)) {
      auto created = platform::create_replacement(*name, mode);
      if (!created.file) return false;
      replacement_.emplace(std::move(*created.file));
    } else {
      auto created = platform::create_for_writing(*name, mode);
      if (!created.file) return false;
      stream_ = std::move(created.file);
    }
    return true;
  }
  bool write(const std::uint8_t* bytes, std::size_t count) { return file().write(bytes, count); }
  bool finish() { return replacement_ ? replacement_->commit() : stream_->close(); }

 private:
  stream& file() { return replacement_ ? replacement_->file() : *stream_; }

  std::optional<stream> stream_;
  std::optional<platform::replacement> replacement_;
};

// The output stage of a pass: each block recoded in place, then written.
auto recoding_into(output_target& output, const recode_table& table) {
  return [&output, &table](std::uint8_t* bytes, std::size_t count) {
    recode(table, bytes, count);
    return output.write(bytes, count);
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
  bool open_output(output_target& output) const;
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

bool conversion::open_output(output_target& output) const {
  const auto mode = settings_.text_output ? platform::stream_mode::dos_text : platform::stream_mode::untranslated;
  return output.open(output_name(), mode, same_);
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

  const int guessed = scores.pick_guess();
  announce(msg_guessed_input, guessed);
  if (!settings_.silent && scores.looks_like_utf8_cyrillic())
    say(messages_, error_stream, msg_utf8_input, {encoding_name(guessed)});
  const recode_table table = make_table(guessed, settings_.output_encoding);
  if (!held.rewind()) return fail(msg_write_failed);
  output_target output;
  if (!open_output(output)) return fail(msg_no_output_file, *output_name());
  // The held copy is the program's own: not reading it back is a failure
  // of the output as much as not writing it.
  if (run_pass(held, false, recoding_into(output, table)) != pass_end::done) return fail(msg_write_failed);
  return output.finish() ? success : fail(msg_write_failed);
}

// The encoding is known from the start, so the bytes go straight out; a
// same-file run writes into the file's replacement, never over the input.
int conversion::forced_run(stream& input) {
  const int forced = *settings_.forced_input_encoding;
  const recode_table table = make_table(forced, settings_.output_encoding);
  announce(msg_forced_input, forced);
  output_target output;
  if (!open_output(output)) return fail(msg_no_output_file, *output_name());
  const pass_end end = run_pass(input, settings_.quoted_printable, recoding_into(output, table));
  if (end != pass_end::done) return pass_failed(end);
  input.close();
  return output.finish() ? success : fail(msg_write_failed);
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
