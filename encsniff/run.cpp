#include "encsniff/internal/run.h"

#include <cerrno>
#include <new>
#include <optional>
#include <vector>

#include "encsniff/internal/guess.h"
#include "encsniff/internal/recoding.h"
#include "encsniff/internal/utf8_fault_text.h"
#include "encsniff/quoted_printable.h"
#include "encsniff/text_repairer.h"
#include "platform/runtime/output_files.h"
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

// Where the result goes: standard output, or a named output that takes its
// name only once it is complete.
class output_target {
 public:
  // Gives 0, or the system's number for why the output cannot be had.
  int open(const std::string* name, platform::stream_mode mode, platform::text_lock input_lock, bool follow_link) {
    if (!name) {
      standard_.emplace(platform::standard_output(mode));
      return 0;
    }
    auto created = follow_link ? platform::output_file::replace_in_place(*name, mode, std::move(input_lock))
                               : platform::output_file::create(*name, mode, std::move(input_lock));
    if (!created.file) return created.error;
    file_.emplace(std::move(*created.file));
    return 0;
  }
  bool write(const std::uint8_t* bytes, std::size_t count) { return file().write(bytes, count); }
  bool finish() { return file_ ? file_->commit() : standard_->close(); }
  int error() const { return file_ ? file_->error() : standard_->error(); }

 private:
  stream& file() { return file_ ? file_->file() : *standard_; }

  std::optional<stream> standard_;
  std::optional<platform::output_file> file_;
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

// The same, with the text's garbled stretches undone on the way in: the
// repair writes the text's own encoding, which the recoding then converts.
class repairing_stage {
 public:
  repairing_stage(output_target& output, recoding& recode, int encoding)
      : output_(output), recode_(recode), repairer_(encoding) {}
  bool take(std::uint8_t* bytes, std::size_t count) {
    repaired_.clear();
    repairer_.repair(bytes, count, repaired_);
    return pass_on();
  }
  bool finish() {
    repaired_.clear();
    repairer_.finish(repaired_);
    return pass_on();
  }
  const text_repairer& repairer() const { return repairer_; }

 private:
  bool pass_on() {
    if (repaired_.empty()) return true;
    const auto converted = recode_.convert(repaired_.data(), repaired_.size());
    return converted && output_.write(converted->data(), converted->size());
  }
  output_target& output_;
  recoding& recode_;
  text_repairer repairer_;
  std::vector<std::uint8_t> repaired_;
};

class conversion {
 public:
  conversion(const run_settings& settings, message_catalogue& messages) : settings_(settings), messages_(messages) {}

  int run();

 private:
  // Null for standard input or output: no name, or "-".
  const std::string* name(std::size_t index) const {
    if (index >= settings_.file_names.size() || settings_.file_names[index] == "-") return nullptr;
    return &settings_.file_names[index];
  }
  const std::string* input_name() const { return name(0); }
  const std::string* output_name() const { return name(1); }
  std::string_view input_label() const { return input_name() ? std::string_view(*input_name()) : "stdin"; }
  std::string_view output_label() const { return output_name() ? std::string_view(*output_name()) : "stdout"; }

  int convert_input();
  int convert(stream& input);
  int guess_run(stream& input);
  int forced_run(stream& input);
  int open_output(output_target& output);
  int write_out(stream& source, bool quoted_printable, int input_encoding, int read_message,
                std::string_view source_name);
  int output_encoding(int input_encoding) const {
    return settings_.repair && !settings_.output_chosen ? input_encoding : settings_.output_encoding;
  }
  bool report_repair(const text_repairer& repairer, int input_encoding);
  int file_failed(int id, std::string_view name, int error);
  void announce(int input_message, int input_encoding);

  const run_settings& settings_;
  message_catalogue& messages_;
  std::optional<platform::file_identity> input_identity_;
  // The output name reaches the input file itself.
  bool same_ = false;
  // Taken, for a same-file run, before the first byte of the input is read.
  platform::text_lock input_lock_;
  // False once the error stream could not take a report: the run then
  // does not end as a success, though its output is complete.
  bool reports_shown_ = true;
};

// The system's report on the file, then the program's own message on it.
int conversion::file_failed(int id, std::string_view name, int error) {
  say(messages_, error_stream, msg_system_report, {shown_name(name), platform::error_text(error)});
  say(messages_, error_stream, id, {shown_name(name)});
  return failure;
}

void conversion::announce(int input_message, int input_encoding) {
  if (settings_.silent) return;
  reports_shown_ &= say(messages_, error_stream, input_message, {encoding_name(input_encoding)});
  reports_shown_ &= say(messages_, error_stream, msg_output_encoding, {encoding_name(output_encoding(input_encoding))});
}

// Names each stretch undone or left for what it would lose; gives whether
// anything was undone.
bool conversion::report_repair(const text_repairer& repairer, int input_encoding) {
  if (settings_.silent) return repairer.changed();
  const auto reports = chain_reports(repairer.stretches(), repairer.whole(), encoding_name(input_encoding));
  for (const chain_report& report : reports) {
    if (report.undone())
      reports_shown_ &= say(messages_, error_stream, msg_repaired, {report.name});
    else
      reports_shown_ &= say(messages_, error_stream, msg_repair_lost, {std::to_string(report.lost), report.name});
  }
  if (reports.empty()) reports_shown_ &= say(messages_, error_stream, msg_looks_right);
  return repairer.changed();
}

// A link at the output name is followed only when it is the input's own
// name given twice: any other name is the user's new file, never a way
// into a file planted elsewhere.
int conversion::open_output(output_target& output) {
  const auto mode = settings_.text_output ? platform::stream_mode::dos_text : platform::stream_mode::untranslated;
  const bool named_twice = same_ && *output_name() == *input_name();
  if (const int error = output.open(output_name(), mode, std::move(input_lock_), named_twice))
    return file_failed(msg_no_output_file, output_label(), error);
  return success;
}

// Opens the output, converts all of `source` into it and puts it in place;
// a failed read of `source` is reported with `read_message`. A conversion
// from UTF-8 that stops says where and why, and a named output, never put
// in place, goes with it.
int conversion::write_out(stream& source, bool quoted_printable, int input_encoding, int read_message,
                          std::string_view source_name) {
  const int output_encoding = this->output_encoding(input_encoding);
  recoding recode(input_encoding, output_encoding);
  output_target output;
  if (open_output(output) != success) return failure;
  std::optional<repairing_stage> repair;
  if (settings_.repair) repair.emplace(output, recode, input_encoding);
  const pass_end end =
      repair ? run_pass(source, quoted_printable,
                        [&](std::uint8_t* bytes, std::size_t count) { return repair->take(bytes, count); })
             : run_pass(source, quoted_printable, recoding_into(output, recode));
  if (end == pass_end::read_failed) return file_failed(read_message, source_name, source.error());
  const bool converted = end == pass_end::done && (!repair || repair->finish()) && recode.finish();
  if (!converted && recode.fault().what != utf8_fault::kind::none) {
    report_utf8_fault(messages_, recode.fault(), output_encoding);
    return failure;
  }
  // A text found right is never rewritten in place: the new copy is dropped.
  if (converted && repair && !report_repair(repair->repairer(), input_encoding) && same_ &&
      output_encoding == input_encoding)
    return success;
  if (!converted || !output.finish()) return file_failed(msg_output_write_failed, output_label(), output.error());
  return success;
}

// The guess needs every byte before the first one goes out. A regular file
// that is not also the output is simply read a second time; anything else
// (a pipe, a terminal, a file being replaced) is held in a nameless
// temporary copy while it is scored.
int conversion::guess_run(stream& input) {
  const auto start = input_identity_ && !same_ ? input.position() : std::nullopt;
  std::optional<stream> held;
  if (!start) {
    auto temporary = platform::create_temporary();
    if (!temporary.file) return file_failed(msg_no_temporary_file, platform::temporary_directory(), temporary.error);
    held.emplace(std::move(*temporary.file));
  }
  const auto held_failed = [&] { return file_failed(msg_write_failed, platform::temporary_directory(), held->error()); };
  const auto input_failed = [&] { return file_failed(msg_input_read_failed, input_label(), input.error()); };

  guesser scores;
  const pass_end end = run_pass(input, settings_.quoted_printable, [&](std::uint8_t* bytes, std::size_t count) {
    scores.score_block(bytes, count);
    return !held || held->write(bytes, count);
  });
  if (end == pass_end::read_failed) return input_failed();
  if (end == pass_end::write_failed) return held_failed();

  const int guessed = scores.guessed_encoding(settings_.plain_guess);
  announce(msg_guessed_input, guessed);
  const utf8_validity& utf8 = scores.utf8();
  const std::uint64_t bad = utf8.faults() + (utf8.unfinished() ? 1 : 0);
  if (guessed == utf8_index && bad > 0 && !settings_.silent)
    reports_shown_ &=
        say(messages_, error_stream, msg_utf8_bad_bytes,
            {std::to_string(bad), std::to_string(utf8.faults() > 0 ? utf8.first_fault() : utf8.fed() - 1)});
  // The held copy is decoded already; the file is decoded again as it is
  // read again.
  if (held) {
    if (!held->rewind()) return held_failed();
    return write_out(*held, false, guessed, msg_write_failed, platform::temporary_directory());
  }
  if (!input.seek(*start)) return input_failed();
  return write_out(input, settings_.quoted_printable, guessed, msg_input_read_failed, input_label());
}

// The encoding is known from the start, so the bytes go straight out; a
// same-file run writes into the file's replacement, never over the input.
int conversion::forced_run(stream& input) {
  const int forced = *settings_.forced_input_encoding;
  announce(msg_forced_input, forced);
  return write_out(input, settings_.quoted_printable, forced, msg_input_read_failed, input_label());
}

int conversion::convert(stream& input) {
  input_identity_ = input.identity();
  if (output_name()) {
    same_ = input_identity_ && platform::identity_of(*output_name()) == input_identity_;
    // Another program rewriting the file meanwhile would lose one of the
    // two rewrites; it is refused before anything is read.
    if (same_) {
      int error = input_lock_.take(*input_name());
      if (error == 0 && input_lock_.identity() != *input_identity_) error = platform::file_in_use;
      if (error != 0) return file_failed(msg_no_input_file, input_label(), error);
    }
  } else if (input_identity_ && platform::standard_output().identity() == input_identity_) {
    // Appending to the file being read would read back what was written,
    // growing it until the disk is full.
    say(messages_, error_stream, msg_output_is_input);
    return failure;
  }
  return settings_.forced_input_encoding ? forced_run(input) : guess_run(input);
}

int conversion::run() {
  const int code = convert_input();
  return code == success && !reports_shown_ ? failure : code;
}

int conversion::convert_input() {
  if (!input_name()) {
    stream input = platform::standard_input();
    return convert(input);
  }
  auto opened = platform::open_for_reading(*input_name());
  if (!opened.file) return file_failed(msg_no_input_file, input_label(), opened.error);
  return convert(*opened.file);
}

}  // namespace

// A stop by signal (Ctrl-C, a kill, a closed terminal) unwinds through the
// run, so that an output not yet complete is removed and the input stays
// the only copy.
int run_conversion(const run_settings& settings, message_catalogue& messages) {
  platform::install_signal_handlers();
  try {
    return conversion(settings, messages).run();
  } catch (const platform::program_exit& stop) {
    return stop.code;
  } catch (const std::bad_alloc&) {
    // The output not yet in place has gone on the way out.
    const std::string_view name = settings.file_names.empty() ? "stdin" : std::string_view(settings.file_names[0]);
    say(messages, error_stream, msg_system_report, {shown_name(name), platform::error_text(ENOMEM)});
    return failure;
  }
}

}  // namespace encsniff
