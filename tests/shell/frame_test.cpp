#include <gtest/gtest.h>

#include "platform/terminal/scripted_terminal.h"
#include "shell/frame.h"
#include "support/program/program_harness.h"

namespace reelbase {
namespace {

using testing::ProgramHarness;

// Where the background text stands, whole, in the pattern (row, column).
constexpr int Pieces[][2] = {{3, 61},  {1, 1},   {5, 13},  {9, 25},  {13, 37}, {17, 49},
                             {21, 61}, {4, 37},  {8, 49},  {12, 61}, {16, 73}, {7, 73},
                             {10, 1},  {14, 13}, {18, 25}, {22, 37}, {19, 1},  {23, 13}};

TEST(Frame, BackgroundPatternStandsExactlyAtItsPositions) {
  ProgramHarness h;
  h.installFiles(4);
  shell::drawBackground(h.context());
  platform::Screen expected;
  expected.clear(platform::colour::White, platform::colour::Red);
  for (const auto& piece : Pieces) {
    expected.write(piece[0], piece[1], "Reelbase", platform::colour::White, platform::colour::Red);
  }
  EXPECT_EQ(h.context().kit.screen(), expected) << testing::numberedScreen(h.context().kit.screen());
  // The two pieces at column 73 end exactly in column 80.
  EXPECT_EQ(h.context().kit.screen().at(16, 80).ch, U'e');
  EXPECT_EQ(h.context().kit.screen().at(7, 80).ch, U'e');
}

TEST(Frame, RedrawPutsTheMenuBarOverRowOne) {
  ProgramHarness h;
  h.installFiles(7);
  shell::redrawScreen(h.context());
  const auto& screen = h.context().kit.screen();
  EXPECT_EQ(screen.rowText(1), "  Movies  Utilities  Reports  Help" + std::string(46, ' '));
  EXPECT_EQ(screen.at(1, 50).bg, platform::colour::White);
  EXPECT_EQ(screen.at(1, 50).fg, platform::colour::Black);
  // White on white: the texts are there but invisible.
  EXPECT_EQ(screen.at(3, 61).ch, U'R');
  EXPECT_EQ(screen.at(3, 61).fg, screen.at(3, 61).bg);
}

}  // namespace
}  // namespace reelbase
