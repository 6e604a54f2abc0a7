/*
 * Checks that the screen keeps wide characters and combining marks consistent cell by cell when
 * text is written over them, clipped at either edge, recoloured or placed with put. Each test
 * works on a fresh Screen, writes with 1-based columns, then compares the row as text or single
 * cells. The rule throughout is that a half of a wide character that loses its partner becomes a
 * blank and keeps its own colours.
 */
#include "platform/screen/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/text.h"

namespace reelbase::platform {
namespace {

// The row as text without its trailing blanks.
std::string shown(const Screen& screen, int row) {
  // Trimming lets each expected row stop at its last visible character instead of spelling out
  // blanks up to column 80.
  return trimRight(screen.rowText(row));
}

TEST(ScreenWide, WideCharactersAndMarksKeepTheirCells) {
  struct Case {
    const char* what;
    std::string before;  // written at column 1 first
    int column;
    std::string text;
    std::string row;
  };
  // Example: "卧虎藏" fills cells 1 to 6. An "x" at column 2 replaces the second half of 卧, so cell 1
  // blanks to " x虎藏". "卧d" at column 0 puts 卧's first half off screen, so cell 1 blanks and d
  // lands on cell 2, giving " dc".
  const Case cases[] = {
      {"a wide character takes two cells", "", 1, "卧虎|", "卧虎|"},
      {"a mark rides on the cell before it", "", 1, "Ame\u0301lie|", "Ame\u0301lie|"},
      {"marks at the start stand on a blank", "", 1, "\u0301x", " \u0301x"},
      {"overwriting the second half blanks the first", "卧虎藏", 2, "x", " x虎藏"},
      {"overwriting the first half blanks the second", "卧虎藏", 3, "x", "卧x 藏"},
      {"a wide character over two halves blanks both neighbours", "卧虎藏", 2, "龙", " 龙 藏"},
      {"a wide character before the left edge leaves a blank", "abc", 0, "卧d", " dc"},
      {"a wide character wholly left of the screen is not shown", "abc", -1, "卧d", "dbc"},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.write(3, 1, c.before, colour::White, colour::Black);
    screen.write(3, c.column, c.text, colour::White, colour::Black);
    EXPECT_EQ(shown(screen, 3), c.row) << c.what;
  }
}

// 卧 at column 79 fills cells 79 and 80 exactly. In row 2, 虎 would begin at 81 and is dropped. In
// row 3, 卧 at column 80 has no room for its second half, so the cell becomes a blank that keeps
// the given colours.
TEST(ScreenWide, TheRightEdgeOfTheScreenCutsAWideCharacterToABlank) {
  Screen screen;
  screen.write(1, 79, "卧", colour::Yellow, colour::Blue);
  EXPECT_EQ(screen.rowText(1), std::string(78, ' ') + "卧");
  EXPECT_TRUE(screen.at(1, 80).isTail());
  screen.write(2, 78, "x卧虎", colour::Yellow, colour::Blue);
  EXPECT_EQ(screen.rowText(2), std::string(77, ' ') + "x卧");
  screen.write(3, 80, "卧", colour::Yellow, colour::Blue);
  EXPECT_EQ(screen.at(3, 80), (Cell{U' ', colour::Yellow, colour::Blue}));
  // Every row stays 80 cells: a wide character stands for both of its cells.
  EXPECT_EQ(cellWidth(screen.rowText(2)), 80u);
}

// 卧虎藏龙 fills cells 1 to 8. Recolouring cells 4 and 5 splits 虎 (3 to 4) and 藏 (5 to 6), so settle
// blanks cells 3 to 6. Putting x on cell 7 leaves cell 8 without its first half.
TEST(ScreenWide, SettlingBlanksHalvesThatLostTheirOtherHalfOrDifferInColour) {
  Screen screen;
  screen.write(1, 1, "卧虎藏龙", colour::White, colour::Black);
  // A shadow over the second half of 虎 and the first half of 藏 only.
  for (int column : {4, 5}) {
    screen.at(1, column).fg = colour::DarkGrey;
  }
  screen.at(1, 7) = Cell{U'x', colour::White, colour::Black};
  screen.settle();
  EXPECT_EQ(shown(screen, 1), "卧    x");
  EXPECT_EQ(screen.at(1, 3), (Cell{U' ', colour::White, colour::Black}));
  EXPECT_EQ(screen.at(1, 4), (Cell{U' ', colour::DarkGrey, colour::Black}));
  EXPECT_EQ(screen.at(1, 8), (Cell{U' ', colour::White, colour::Black}));
}

// The bar replaces the second half of 卧, so cell 1 blanks. Column 81 lies past the 80-cell row, so
// that put changes nothing.
TEST(ScreenWide, PutKeepsWideCharactersWhole) {
  Screen screen;
  screen.write(1, 1, "卧虎", colour::White, colour::Black);
  screen.put(1, 2, Cell{U'|', colour::Yellow, colour::Black});
  EXPECT_EQ(shown(screen, 1), " |虎");
  screen.put(1, 81, Cell{U'x'});  // off the screen: ignored
  EXPECT_EQ(shown(screen, 1), " |虎");
}

}  // namespace
}  // namespace reelbase::platform
