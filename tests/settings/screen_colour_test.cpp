/*
 * Checks the screen colour setting end to end through ProgramHarness: a choice from the Utilities
 * colour list is written to REELBASE.CFG and repaints the screen, leaving the list writes nothing,
 * and hand-edited colour files are read at start-up. The tested colour is the background of cell
 * (12, 5), and the menu bar on row 1 shows the screen was redrawn.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/program/program_harness.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramHarness;

// Chooses the colour at `position` (1 = Black) from the Utilities menu.
void chooseColour(ProgramHarness& h, int position) {
  h.press(Event::alt('U'));
  h.press(Event::text('C'));
  h.press(Key::BackTab);  // focus from OK to the list
  // Position 1 needs no Down press, so position p takes p - 1: position 5 gives four presses and
  // lands on colour 4.
  for (int i = 1; i < position; ++i) h.press(Key::Down);
  h.press(Key::Enter);
}

TEST(ScreenColour, ChoiceIsWrittenByteForByteAndShownAtOnce) {
  struct Case {
    int position;
    const char* bytes;
    int colour;
  };
  // Position p stores colour p - 1 with a blank on each side and CR LF, so position 8 writes " 7
  // \r\n".
  for (auto c : {Case{1, " 0 \r\n", 0}, Case{5, " 4 \r\n", 4}, Case{8, " 7 \r\n", 7}}) {
    ProgramHarness h;
    h.installFiles(1);
    h.acceptVersionMessage();
    chooseColour(h, c.position);
    h.run();
    EXPECT_EQ(h.dir.read("REELBASE.CFG"), c.bytes) << c.position;
    EXPECT_EQ(h.screen().at(12, 5).bg, c.colour) << c.position;
    EXPECT_NE(h.row(1).find("Movies  Utilities"), std::string::npos);
  }
}

TEST(ScreenColour, EnterAtOnceChoosesBlackWhateverTheCurrentColour) {
  ProgramHarness h;
  h.installFiles(4);
  h.acceptVersionMessage();
  h.press(Event::alt('U'));
  h.press(Event::text('C'));
  // Focus still on OK and the list starting at Black rather than the installed colour 4, so OK
  // stores 0.
  h.press(Key::Enter);
  h.run();
  EXPECT_EQ(h.dir.read("REELBASE.CFG"), " 0 \r\n");
}

TEST(ScreenColour, CancelWritesNothing) {
  for (auto keys : {std::vector<Event>{Event::of(Key::Escape)},
                    std::vector<Event>{Event::of(Key::Tab), Event::of(Key::Enter)}}) {
    ProgramHarness h;
    h.installFiles(3);
    h.acceptVersionMessage();
    h.press(Event::alt('U'));
    h.press(Event::text('C'));
    // Both ways out leave the " 3 \r\n" that installFiles(3) wrote.
    for (auto key : keys) h.press(key);
    h.run();
    EXPECT_EQ(h.dir.read("REELBASE.CFG"), " 3 \r\n");
  }
}

// Colour files edited by hand: each gives a colour drawn, or the run-time error report naming
// the file; none hangs the program or touches another file.
TEST(ScreenColour, HandEditedColourFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<int> colour;  // nothing: the program ends with the report
    const char* report = "";
  };
  // Worked numbers: 9 is binary 1001, whose low three bits give 1; -1 keeps the bits 111, giving
  // 7; "5,7" stops reading at the comma.
  const std::vector<Case> cases = {
      {"digit and line end", "4\r\n", 4},
      {"extra leading blanks", "    4 \r\n", 4},
      {"no line end", "6", 6},
      {"comma after the number", "5,7\r\n", 5},
      {"garbage text reads as 0", "green\r\n", 0},
      {"binary bytes", std::string("\x01\xff\x00\x10", 4), 0},
      {"number above 7 keeps its three low bits", "9\r\n", 1},
      {"negative number", "-1\r\n", 7},
      {"huge number", "123456789012\r\n", std::nullopt, "Overflow"},
      {"empty file", "", std::nullopt, "Input past end of file"},
      {"end-of-file byte first", "\x1a" "4\r\n", std::nullopt, "Input past end of file"},
  };
  for (const auto& c : cases) {
    ProgramHarness h;
    h.installFiles();
    h.dir.write("REELBASE.CFG", c.bytes);
    // Taken before the run so that REELBASE.NAM can be shown untouched afterwards.
    std::string name = h.dir.read("REELBASE.NAM");
    h.acceptVersionMessage();
    auto result = h.run();
    if (c.colour) {
      EXPECT_EQ(result.status, 0) << c.name << ": " << result.report;
      EXPECT_EQ(h.screen().at(12, 5).bg, *c.colour) << c.name;
    } else {
      EXPECT_NE(result.status, 0) << c.name;
      EXPECT_NE(result.report.find("REELBASE.CFG"), std::string::npos) << c.name;
      EXPECT_NE(result.report.find(c.report), std::string::npos) << c.name << ": " << result.report;
    }
    // Even a run that ends in the report leaves the colour file exactly as written.
    EXPECT_EQ(h.dir.read("REELBASE.CFG"), c.bytes) << c.name;
    EXPECT_EQ(h.dir.read("REELBASE.NAM"), name) << c.name;
  }
}

}  // namespace
}  // namespace reelbase
