#include <gtest/gtest.h>

#include <vector>

#include "platform/printer/print_failure.h"
#include "platform/printer/trailing_line_ends.h"

namespace reelbase::platform {
namespace {

// The line ends after the final form feed are left out, wherever the writes split the bytes;
// line ends anywhere else, and at the end without a form feed, pass unchanged.
TEST(TrailingLineEnds, DropsOnlyTheLineEndsAfterTheFinalFormFeed) {
  struct Case {
    std::vector<std::string> writes;
    std::string sent;
  } cases[] = {
      {{"a\r\n\f\r\n"}, "a\r\n\f"},
      {{"a\r\n", "\f", "\r\n", "\r\n"}, "a\r\n\f"},
      {{"a\r\n\f\r\n", "b\r\n\f\r\n"}, "a\r\n\f\r\nb\r\n\f"},
      {{"a\r\n", "\r\n", "b"}, "a\r\n\r\nb"},
      {{"a\r\n"}, "a\r\n"},
      {{"\x1b@\r\n"}, "\x1b@\r\n"},
      {{"\r\n"}, "\r\n"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    std::string sent;
    TrailingLineEnds lineEnds;
    auto out = [&](std::string_view part) { sent += part; };
    for (const auto& bytes : c.writes) lineEnds.pass(bytes, out);
    lineEnds.end(out);
    EXPECT_EQ(sent, c.sent) << ::testing::PrintToString(c.writes);
  }
}

TEST(BoxLines, WrapsAtBlanksKeepsBarsAndCutsLongTexts) {
  struct Case {
    const char* text;
    std::size_t width;
    const char* lines;
  } cases[] = {
      {"CUPS is not running.", 56, "CUPS is not running."},
      {"one two three four", 9, "one two|three|four"},
      {"first|second line", 56, "first|second line"},
      {"abcdefghijkl", 5, "abcde|fghij|kl"},
      {"a b c d e f g h i j k l m", 5, "a b c|d e f|g h i|j..."},
      {"", 56, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(boxLines(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace reelbase::platform
