/*
 * Checks the stripping of tags and entities on html_filter alone, in memory, and then through
 * win_converter on a file. The in-memory cases pin down misplaced marks as well as tidy markup.
 * The file case adds the stop at Ctrl-Z, the progress count and the backup.
 */
#include "reformatter/core/internal/html_filter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/cp866.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/core/win_converter.h"

namespace reformatter {
namespace {

// The page goes through the filter in two pieces split at `split`: the
// state must carry over from one to the next.
std::string strip(std::string_view page, std::size_t split) {
  html_filter filter("\r\n");
  // keep_text checks no bounds, so the buffer must hold the worst case: a 0x10 byte becomes three,
  // itself and CR LF.
  std::string text(page.size() * html_filter::max_growth, '\0');
  char* end = filter.keep_text(page.substr(0, split), text.data());
  end = filter.keep_text(page.substr(split), end);
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

struct html_case {
  const char* what;
  std::string page;
  std::string text;
};

TEST(html_filter, keeps_the_text_between_tags_and_entities) {
  // In the "still in-entity" case the ";" turns output on but leaves the entity open; the tag
  // turns output off, and its space then ends the entity and turns output on again.
  const html_case cases[] = {
      {"paragraph", std::string("<p>Привет</p>\r\n"_cp866), std::string("Привет\r\n"_cp866)},
      {"entity between words", "one&nbsp;two", "onetwo"},
      {"entity without its semicolon", "a &nbsp next", "a  next"},
      {"entity ended by a Cyrillic letter", std::string("&ampЖук"_cp866), std::string("Жук"_cp866)},
      {"tag attributes", "<a href=\"x.html\">link</a>", "link"},
      {"line ends inside a tag", "<p\r\nclass=x>t", "t"},
      {"a semicolon inside a tag lets the rest out", "<b style=\"a;b\">x", "b\">x"},
      {"a \">\" inside an entity lets the rest out", "&abc>def;", "def;"},
      {"still in-entity after the semicolon, a space in a tag lets it out", "&lt;<b class=x>y", " class=x>y"},
      {"the byte 0x10 adds a line end", "a\x10" "b", "a\x10\r\nb"},
      {"a line feed is only itself", "a\nb", "a\nb"},
  };
  // Splits at 0 and at the full size leave one piece empty.
  for (const auto& c : cases)
    for (std::size_t split = 0; split <= c.page.size(); ++split)
      EXPECT_EQ(strip(c.page, split), c.text) << c.what << ", split at " << split;
}

TEST(html_to_text, rewrites_the_page_as_its_text) {
  scratch_directory dir;
  const std::string page("<html><body>\r\n<p>Привет,&nbsp;мир</p>\r\n</body></html>\x1A<p>"_cp866);
  dir.work_on("PAGE.HTM", page);
  {
    win_converter job{text_job::init};
    job.html_to_text();
    // The Ctrl-Z and the three bytes after it are not counted.
    EXPECT_EQ(job.chars_done, page.size() - 4);
  }
  EXPECT_EQ(dir.read("PAGE.HTM"), std::string("\r\nПривет,мир\r\n"_cp866));
  EXPECT_EQ(dir.read("PAGE.BAK"), page);
}

}  // namespace
}  // namespace reformatter
