/*
 * Checks how PC colour numbers become curses colours. Foregrounds depend on how many colours the
 * terminal offers, and backgrounds do not. ColourPairs hands out a curses pair number for each
 * foreground and background combination until its count is used up.
 */
#include "platform/curses/colour_map.h"

#include <gtest/gtest.h>

namespace reelbase::platform {
namespace {

// Curses colour numbers are the ANSI ones: black 0, red 1, green 2, yellow 3, blue 4,
// magenta 5, cyan 6, white 7, and 8 to 15 the bright forms.
struct ColourCase {
  int pc;
  CursesColour sixteenColours;
  CursesColour eightColours;
};

TEST(ColourMap, MapsPcForegroundsToCursesColours) {
  // On 16 colours PC 1 and 4 swap to curses 4 and 1, as 3 and 6 do. PC 9 becomes 12 with the flag
  // clear. On 8 colours it falls back to 4, the colour of PC 1, with the flag set, as every PC
  // colour from 8 up does.
  const ColourCase cases[] = {
      {0, {0, false}, {0, false}},  {1, {4, false}, {4, false}},  {2, {2, false}, {2, false}},
      {3, {6, false}, {6, false}},  {4, {1, false}, {1, false}},  {5, {5, false}, {5, false}},
      {6, {3, false}, {3, false}},  {7, {7, false}, {7, false}},  {8, {8, false}, {0, true}},
      {9, {12, false}, {4, true}},  {10, {10, false}, {2, true}}, {11, {14, false}, {6, true}},
      {12, {9, false}, {1, true}},  {13, {13, false}, {5, true}}, {14, {11, false}, {3, true}},
      {15, {15, false}, {7, true}},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE("PC colour " + std::to_string(c.pc));
    // A terminal with 256 colours gets the same mapping as one with 16.
    EXPECT_EQ(foregroundColour(c.pc, 256), c.sixteenColours);
    EXPECT_EQ(foregroundColour(c.pc, 16), c.sixteenColours);
    EXPECT_EQ(foregroundColour(c.pc, 8), c.eightColours);
  }
}

TEST(ColourMap, BackgroundsUseTheBaseColours) {
  const int expected[] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE("PC colour " + std::to_string(pc));
    // PC 8 to 15 give the same backgrounds as 0 to 7.
    EXPECT_EQ(backgroundColour(pc), expected[pc % 8]);
  }
}

TEST(ColourPairs, HandsOutEachCombinationOnceUntilThePairsRunOut) {
  ColourPairs pairs(3);  // pair 0 is the terminal's own: two to hand out
  EXPECT_EQ(pairs.find(7, 4).pair, 1);
  EXPECT_TRUE(pairs.find(14, 4).isNew);
  const ColourPairs::Lookup again = pairs.find(7, 4);
  EXPECT_EQ(again.pair, 1);
  EXPECT_FALSE(again.isNew);
  // With both pairs taken, a third combination gets pair 0 and is not reported as new, while
  // combinations already handed out keep their pairs.
  const ColourPairs::Lookup none = pairs.find(0, 7);
  EXPECT_EQ(none.pair, 0);
  EXPECT_FALSE(none.isNew);
  EXPECT_EQ(pairs.find(14, 4).pair, 2);
}

}  // namespace
}  // namespace reelbase::platform
