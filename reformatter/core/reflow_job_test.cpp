/*
 * Drives each paragraph operation over a small text and compares the result with the characters
 * expected. A fixture method hands the text and a member pointer of reflow_job to run_operation
 * and gives back the output. Tables of short cases pin down spacing, headings and hyphens; long
 * generated texts are checked by rules instead: the words survive in order and the lines keep
 * within their length.
 */
#include "reformatter/core/reflow_job.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "platform/runtime/cp866.h"
#include "reformatter/core/operations_test_support.h"

namespace reformatter {
namespace {

class reflow_job_test : public ::testing::Test {
 protected:
  std::string split(std::string_view text) { return run_operation<reflow_job>(dir, text, &reflow_job::split_lines); }
  std::string merged(std::string_view text) {
    return run_operation<reflow_job>(dir, text, &reflow_job::merge_paragraphs);
  }
  std::string reflowed(std::string_view text) {
    return run_operation<reflow_job>(dir, text, &reflow_job::reflow_paragraphs);
  }

  // Small-letter words of 1 to 12 letters, no sentence end among them.
  static std::vector<std::string> words(std::size_t count) {
    std::minstd_rand random(7);
    std::vector<std::string> result;
    // A word is one letter repeated, such as "ccc", and never empty, which joined relies on to
    // place its separators.
    for (std::size_t i = 0; i < count; ++i)
      result.emplace_back(1 + random() % 12, static_cast<char>('a' + random() % 26));
    return result;
  }
  static std::string joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string text;
    // Both branches yield text itself, so the separator goes in only when something already stands
    // before it: a and bb joined by a space give "a bb", with no space at either end.
    for (const auto& w : words) (text.empty() ? text : text += separator) += w;
    return text;
  }
  static std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    // Only lines closed by CR LF count, empty ones included: "a\r\n\r\nb" gives "a" and "", and
    // the b is left out.
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }
  static std::vector<std::string> words_of(const std::string& text) {
    // Splitting at white space drops line ends and indents, so the words of a text compare equal
    // wherever an operation cut its lines.
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string w; in >> w;) result.push_back(w);
    return result;
  }

  scratch_directory dir;
};

const std::string heading_lead_in(32, ' ');

TEST_F(reflow_job_test, split_lines_cuts_before_the_last_space_up_to_column75) {
  const auto text = words(400);
  const std::string out = split(joined(text, " ") + "\r\n");
  EXPECT_EQ(words_of(out), text);
  // Each cut took the longest piece that fits: the next word would not. The
  // last piece is not cut unless more than 75 characters wait.
  const auto lines = lines_of(out);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 74u) << lines[i];
    // The 1 is the space that would join the next word. After a line of 70, a word of 3 makes 74
    // and should have been taken; a word of 4 makes 75 and rightly starts the next line.
    EXPECT_GT(lines[i].size() + 1 + words_of(lines[i + 1]).front().size(), 74u) << lines[i];
  }
  EXPECT_LE(lines.back().size(), 75u);
}

TEST_F(reflow_job_test, split_lines) {
  const std::string x100(100, 'x');
  // A line that ends a sentence. After it the chapter line gains two spaces and becomes a heading;
  // as the first line of a text the same words stay as they are, so the table needs both cases.
  const std::string end{"Конец."_cp866};
  const std::string chapter{"Глава 1"_cp866};
  const struct {
    const char* what;
    std::string source, split;
  } cases[] = {
      {"no space: 74 characters, then the rest", x100, dos_lines({x100.substr(0, 74), x100.substr(74)})},
      {"a [ joins the next line and drops its own rest", "abc [comment\r\nnext line\r\nlast",
       dos_lines({"abc next line", "last"})},
      {"a [ on the last line", "abc [comment", dos_lines({"abc"})},
      {"tabs and angle brackets", "a\tb <c>\r\n", dos_lines({"a b \"c\""})},
      {"a dialogue line with a capital other than A is indented", "-Bye\r\n", dos_lines({"  - Bye"})},
      {"with A it is not", "-Abc\r\n", dos_lines({"- Abc"})},
      {"an indented chapter word is a heading", end + "\r\n" + chapter + "\r\n",
       dos_lines({end, "", heading_lead_in + "  " + chapter, ""})},
      {"a chapter word at the start is not", chapter + "\r\n", dos_lines({chapter})},
      {"a numeral heading indents what follows", "IV\r\ntext\r\n",
       dos_lines({"", heading_lead_in + "IV", "", "  text"})},
      {"a last piece of 75 characters stays whole", std::string(75, 'y') + "\r\n", dos_lines({std::string(75, 'y')})},
      {"a lone LF is a line end here", "one\ntwo\r\n", dos_lines({"one", "two"})},
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.source), c.split) << c.what;
}

TEST_F(reflow_job_test, merge_paragraphs) {
  // Merging takes away the line end but keeps a hyphen before it, where reflow_paragraphs below
  // drops a hyphen that follows a letter. The first paragraph starts with a space, an indented one
  // with a tab.
  const struct {
    const char* what;
    std::string source, merged;
  } cases[] = {
      {"one-word lines", "one\r\ntwo\r\nthree\r\n", dos_lines({" one two three"})},
      {"indented paragraphs start with a tab", "  first line\r\nsecond\r\n  next   para\r\nend\r\n",
       dos_lines({"", "\tfirst line second", "\tnext para end"})},
      {"a heading ends the paragraph before it", "text one\r\nTITLE\r\nmore text\r\n",
       dos_lines({" ", "text one", "", "TITLE more text"})},
      {"an empty line ends a paragraph", "a\r\n\r\nb\r\n", dos_lines({" a", " b"})},
      {"a hyphenated word keeps its letters and hyphen", std::string("пере-\r\nнос\r\n"_cp866),
       dos_lines({" пере-нос"_cp866})},
      {"a dash after a space stays a dash", std::string("слово -\r\nдальше\r\n"_cp866),
       dos_lines({" слово - дальше"_cp866})},
  };
  for (const auto& c : cases) EXPECT_EQ(merged(c.source), c.merged) << c.what;
}

TEST_F(reflow_job_test, reflow_paragraphs) {
  const std::string chapter{"Глава 1"_cp866};
  // Each case is a whole text, because what came before decides the indent: one space at the
  // start, three after a sentence end and an empty line. Unlike split_lines, this operation makes
  // a heading of a chapter line even at the start of a text.
  const struct {
    const char* what;
    std::string source, reflowed;
  } cases[] = {
      {"an empty line is a line of one space", "\r\n", dos_lines({" "})},
      {"a paragraph after a sentence end gets three spaces",
       std::string("Текст.\r\n\r\nЕще\r\n"_cp866), dos_lines({" Текст."_cp866, " ", "   Еще"_cp866})},
      {"a hyphen after a letter joins the word", std::string("перено-\r\nсить слово.\r\n"_cp866),
       dos_lines({" переносить слово."_cp866})},
      {"a hyphen after a digit stays", std::string("год 1990-\r\nе годы.\r\n"_cp866),
       dos_lines({" год 1990- е годы."_cp866})},
      {"a short paragraph with a chapter word is a heading", chapter + "\r\n",
       dos_lines({"", heading_lead_in + " " + chapter, ""})},
      {"brackets, tabs and form feeds", "a\t\f<b>\r\n", dos_lines({" a \"b\""})},
      {"lines join with one space", "one\r\n  two  \r\nthree.\r\n", dos_lines({" one two three."})},
  };
  for (const auto& c : cases) EXPECT_EQ(reflowed(c.source), c.reflowed) << c.what;
}

TEST_F(reflow_job_test, reflow_cleans_a_golded_header) {
  const std::string rule(80, '\xC4');
  // The labels go and the values of From and Subj stay, the two spaces before the address becoming
  // one. No empty line follows the rule, yet the greeting must still start a paragraph of its own.
  const std::string letter = "\xC4 [ Netmail ]\xC4\xC4\r\n Msg  : 12 of 30\r\n From : Ivan Petrov  2:5020/1\r\n"
                             " To   : Sergey\r\n Subj : Hello\r\n" + rule + "\r\nHi there.\r\n";
  // The emptied lines end their paragraphs; the To line and the rule after a
  // value that did not end its own stay as trailing spaces.
  EXPECT_EQ(reflowed(letter), dos_lines({" ", " ", "   Ivan Petrov 2:5020/1 ", "   Hello ", "   Hi there."}));
}

TEST_F(reflow_job_test, a_paragraph_longer_than_the_buffer_loses_nothing) {
  const auto text = words(12000);  // about 90000 characters in one paragraph
  std::string source;
  // Ten words of at most 12 letters and nine spaces make at most 129 characters, well under
  // max_line_length, so no source line is long enough to be handed over in pieces.
  for (std::size_t i = 0; i < text.size(); i += 10)
    source += joined({text.begin() + i, text.begin() + std::min(i + 10, text.size())}, " ") + "\r\n";
  const std::string out = reflowed(source + "\r\nafter.\r\n");
  EXPECT_EQ(words_of(out), [&] {
    auto all = text;
    all.push_back("after.");
    return all;
  }());
  const auto lines = lines_of(out);
  // The last three lines are exempt: the end of the long paragraph, which may be longer than a cut
  // piece, the line that the empty source line leaves, and "after." itself. Adding 3 to i, rather
  // than subtracting it from the unsigned size, cannot wrap round.
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) EXPECT_LE(lines[i].size(), 74u) << i;
  EXPECT_EQ(lines.back(), "   after.");
}

}  // namespace
}  // namespace reformatter
