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
