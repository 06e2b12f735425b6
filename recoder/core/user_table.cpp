/*
 * Turns the text of a user's code pairs into a 256-byte table and stores it in the program state.
 * The parser looks one byte ahead: each rule finds its first byte in cur_ and, on success, leaves
 * cur_ on the first byte it did not use, so that rules can be chained. Bytes arrive in blocks, and
 * next() alone deals with where a block ends. read_user_table feeds the parser from the table slot
 * and stores the result only when the read did not fail and at least one pair was found.
 */
#include "recoder/core/user_table.h"

#include "platform/dos/same_file.h"
#include "recoder/core/digit_values.h"
#include "recoder/core/slots.h"

namespace recoder {

namespace {

constexpr std::uint8_t line_feed = 10, carriage_return = 13, end_of_file_mark = 0x1A;
// A number stops growing here; one that reaches the limit is refused.
constexpr std::int64_t growth_limit = 99999999, value_limit = 100000000;

// A digit too big for the base counts as no digit, so the number in O18 ends after the 1.
int digit_value(std::uint8_t c, int base) {
  const int value = digit_values[c];
  return value < base ? value : -1;
}

bool is_blank(std::uint8_t c) { return c == ' ' || c == '\t'; }

// At the end cur_ is 0, which no rule takes for a code, a sign or a blank.
class table_parser {
 public:
  explicit table_parser(const block_source& blocks) : blocks_(blocks) {}

  user_table_parse run() {
    user_table_parse result;
    next();
    skip_blanks();
    // The flag is tested and not cur_, because a zero byte in the file also makes cur_ 0; that
    // byte must reach the default case and be refused.
    while (!at_end_) {
      switch (cur_) {
        case carriage_return:
        case ' ':
        case '\t':
        case ',':
        case ';':
        // The mark is skipped like a separator, so pairs after it still count.
        case end_of_file_mark: next(); break;
        case line_feed:
          ++line_no_;
          next();
          break;
        case '#':
        case '*': skip_comment(); break;
        default:
          if (!read_pair(result.table)) return failed();
          result.loaded = true;
      }
    }
    return result;
  }

 private:
  // Calling this again at the end is harmless: once an empty block has set at_end_, blocks_ is not
  // asked again and cur_ stays 0.
  void next() {
    if (pos_ >= block_.size()) {
      if (!at_end_) block_ = blocks_();
      pos_ = 0;
      if (block_.empty()) {
        at_end_ = true;
        cur_ = 0;
        return;
      }
    }
    cur_ = block_[pos_++];
  }

  void skip_blanks() {
    while (is_blank(cur_)) next();
  }

  // The line end itself is left for the main loop to count.
  void skip_comment() {
    while (!at_end_ && cur_ != line_feed && cur_ != carriage_return) next();
  }

  user_table_parse failed() const {
    user_table_parse result;
    result.error_line = line_no_;
    return result;
  }

  static bool starts_code(std::uint8_t c) {
    return (c >= '0' && c <= '9') || c == '$' || c == 'H' || c == 'h' || c == 'O' || c == 'o' || c == '"' ||
           c == '\'';
  }

  // For 65-$42 entry 65 becomes 66. A prefix holds for one number, blanks may surround the hyphen
  // but a line end may not, and a later pair for the same source replaces the earlier one.
  bool read_pair(byte_table& table) {
    int source = 0, result = 0;
    if (!read_code(source)) return false;
    skip_blanks();
    if (cur_ != '-') return false;
    next();
    skip_blanks();
    if (!read_code(result)) return false;
    skip_blanks();
    table[static_cast<std::size_t>(source)] = static_cast<std::uint8_t>(result);
    return true;
  }

  bool read_code(int& code) {
    if (!starts_code(cur_)) return false;
    switch (cur_) {
      case '$':
      case 'H':
      case 'h': next(); return read_number(16, code);
      case 'O':
      case 'o': next(); return read_number(8, code);
      case '"':
      case '\'': return read_quoted(code);
      default: return read_number(10, code);
    }
  }

  bool read_quoted(int& code) {
    const std::uint8_t quote = cur_;
    next();
    // A quoted line feed does not reach the main loop, so it is counted here.
    if (cur_ == line_feed) ++line_no_;
    code = cur_;
    next();
    if (cur_ != quote) return false;
    next();
    return true;
  }

  // A sign may stand after a prefix; "-0" is still 0.
  bool read_number(int base, int& code) {
    skip_blanks();
    bool negative = false;
    if (cur_ == '+' || cur_ == '-') {
      negative = cur_ == '-';
      next();
    }
    skip_blanks();
    if (digit_value(cur_, base) < 0) return false;
    std::int64_t value = 0;
    // Stopping at growth_limit rules out overflow however many digits follow: the largest step is
    // 99999998 * 16 + 15. Leading zeros are free, so 00065 is 65.
    for (int digit; (digit = digit_value(cur_, base)) >= 0 && value < growth_limit; next())
      value = value * base + digit;
    if (value >= value_limit) return false;
    if (negative) value = -value;
    if (value < 0 || value > 255) return false;
    code = static_cast<int>(value);
    return true;
  }

  const block_source& blocks_;
  std::span<const std::uint8_t> block_;
  std::size_t pos_ = 0;
  std::uint8_t cur_ = 0;
  bool at_end_ = false;
  std::int64_t line_no_ = 1;
};

}  // namespace

user_table_parse parse_user_table(const block_source& blocks) { return table_parser(blocks).run(); }

user_table_parse parse_user_table(std::span<const std::uint8_t> bytes) {
  // The parser keeps a reference to its source; the temporary lives until this whole expression is
  // done.
  return parse_user_table(span_blocks(bytes));
}

outcome read_user_table(std::string_view path) {
  program_state& s = state();
  // The old table goes before the file is opened, so every early return leaves the identity.
  // current_table keeps its old bytes until rebuild_table runs.
  s.user_table_loaded = false;
  s.user_table_file.reset();
  s.user_table = identity_table();
  s.target_name = path;
  if (outcome missing = slot_open_read(table_slot)) return missing;
  const user_table_parse parsed = parse_user_table(slot_blocks(table_slot));
  outcome read_failed = slot_read_failure(table_slot);
  slot_close(table_slot);
  // Checked before the syntax error, since a read that breaks off inside a pair would otherwise be
  // reported as a bad line.
  if (read_failed) return read_failed;
  if (parsed.error_line != 0) return failure{failure_box::table_error, std::string(path), {}, parsed.error_line};
  if (!parsed.loaded) return failure{failure_box::nothing_to_do};
  s.user_table = parsed.table;
  s.user_table_loaded = true;
  s.user_table_file = dos::identity_of(path);
  return std::nullopt;
}

}  // namespace recoder
