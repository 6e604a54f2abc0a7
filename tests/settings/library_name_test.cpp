#include <gtest/gtest.h>

#include "platform/files/text_file.h"
#include "support/program/program_harness.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramHarness;

std::string enterName(std::string_view typed, std::vector<Event> finish = {Event::of(Key::Enter)}) {
  ProgramHarness h;
  h.installFiles();
  h.dir.write("REELBASE.NAM", "OLD\r\n");
  h.acceptVersionMessage();
  h.press(Event::alt('U'));
  h.press(Event::text('N'));
  h.type(typed);
  for (auto key : finish) h.press(key);
  h.run();
  return h.dir.read("REELBASE.NAM");
}

TEST(LibraryName, WrittenInCapitalsByteForByte) {
  EXPECT_EQ(enterName("smith family"), "SMITH FAMILY\r\n");
  EXPECT_EQ(enterName(""), "\r\n");
  EXPECT_EQ(enterName("  café 42, röad "), "  CAFé 42, RöAD \r\n");
  // The field holds 35 characters; the 36th beeps and is not taken.
  EXPECT_EQ(enterName(std::string(36, 'x')), std::string(35, 'X') + "\r\n");
}

TEST(LibraryName, OkOnTheButtonAndSpaceOnTheButtonAccept) {
  EXPECT_EQ(enterName("a", {Event::of(Key::Tab), Event::text(' ')}), "A\r\n");
  EXPECT_EQ(enterName("b", {Event::of(Key::BackTab), Event::of(Key::Enter)}), "B\r\n");
}

TEST(LibraryName, EscapeLeavesTheFileUntouched) {
  EXPECT_EQ(enterName("new", {Event::of(Key::Escape)}), "OLD\r\n");
  EXPECT_EQ(enterName("new", {Event::of(Key::Tab), Event::of(Key::Escape)}), "OLD\r\n");
}

TEST(LibraryName, ReadBackByTheTextItemRule) {
  struct Case {
    const char* typed;
    const char* read;
  };
  for (auto c : {Case{"smith, john", "SMITH"}, Case{"  padded  ", "PADDED"},
                 Case{"\"quoted, name\" rest", "QUOTED, NAME"}, Case{"", ""}}) {
    testing::TempDir dir;
    dir.write("REELBASE.NAM", enterName(c.typed));
    platform::TextReader reader(dir / "REELBASE.NAM", "REELBASE.NAM");
    EXPECT_EQ(reader.readText(), c.read) << c.typed;
  }
}

TEST(LibraryName, PromptWindowLayout) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Event::alt('U'));
  h.press(Event::text('N'));
  h.run();
  // Inner area rows 8 to 13, columns 10 to 75.
  EXPECT_EQ(h.cells(9, 11, 18), "Your Library Name:");
  EXPECT_EQ(h.cells(8, 29, 1), "┌");
  EXPECT_EQ(h.cells(10, 69, 1), "┘");
  EXPECT_EQ(h.cells(13, 39, 6), "< OK >");
  EXPECT_EQ(h.cells(12, 9, 1), "├");
}

}  // namespace
}  // namespace reelbase

namespace reelbase {
namespace {

// Name files edited by hand, as the summary list written to a file reads them: each gives the
// title line shown, or (nothing left to read) the list is abandoned without a file and the
// program goes back to its menu. No case hangs or touches another file.
TEST(LibraryName, HandEditedNameFilesInTheReports) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* title;  // nullptr: no list written
  };
  const std::vector<Case> cases = {
      {"plain", "SMITH\r\n", "THE SMITH MOVIE THEATER PLAYLIST"},
      {"no line end", "SMITH", "THE SMITH MOVIE THEATER PLAYLIST"},
      {"zero bytes dropped", std::string("\0AB\0C\r\n", 7), "THE ABC MOVIE THEATER PLAYLIST"},
      {"quoted with a comma", "\"A, B\"\r\n", "THE A, B MOVIE THEATER PLAYLIST"},
      {"huge line", std::string(100000, 'Z'), "THE ZZZZZZZZZZ"},
      {"empty file", "", nullptr},
      {"end-of-file byte first", "\x1aNAME\r\n", nullptr},
  };
  for (const auto& c : cases) {
    testing::ProgramHarness h;
    h.installFiles();
    h.dir.write("REELBASE.NAM", c.bytes);
    h.acceptVersionMessage();
    h.press(Event::alt('R'));
    h.press(Event::text('S'));
    h.press(Key::Tab);  // "File"
    h.press(Key::Enter);
    h.press(Key::Enter);                // MOVIES.LST
    if (!c.title) h.press(Key::Enter);  // OK on the handler's message
    h.press(Key::F4);                   // back in the menu loop
    auto result = h.run();
    EXPECT_EQ(result.status, 0) << c.name << ": " << result.report;
    EXPECT_TRUE(h.shown("Please Add Movies prior to Looking at them!")) << c.name;
    if (c.title) {
      ASSERT_TRUE(h.dir.exists("MOVIES.LST")) << c.name;
      EXPECT_NE(h.dir.read("MOVIES.LST").find(c.title), std::string::npos) << c.name;
    } else {
      EXPECT_TRUE(h.shown("Input past end of file")) << c.name << "\n" << h.dump();
      EXPECT_TRUE(h.shown("REELBASE.NAM")) << c.name;
      EXPECT_FALSE(h.dir.exists("MOVIES.LST")) << c.name;
    }
    EXPECT_EQ(h.dir.read("REELBASE.NAM"), c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace reelbase
