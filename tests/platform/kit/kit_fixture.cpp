/*
 * Implements the kit fixture's screen helpers: a background pattern for KitTest, and functions
 * that turn screen cells back into text so tests can compare regions as strings.
 */
#include "kit_fixture.h"

#include "platform/base/text.h"

namespace reelbase::kit::testing {

void KitTest::fillPattern(platform::Screen& screen) {
  for (int row = 1; row <= platform::Screen::Rows; ++row) {
    for (int column = 1; column <= platform::Screen::Columns; ++column) {
      // The letter depends on row plus column modulo 26, so neighbouring cells differ and a cell
      // put back in the wrong place shows; row 1, column 1 gives 'c'.
      char32_t ch = static_cast<char32_t>(U'a' + (row + column) % 26);
      screen.at(row, column) = platform::Cell{ch, platform::colour::White, platform::colour::Blue};
    }
  }
}

std::string region(const platform::Screen& screen, int top, int left, int bottom, int right) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    if (row > top) out.push_back('\n');
    // The width is right - left + 1, so both bounds are inclusive.
    out += screen.cellText(row, left, right - left + 1);
  }
  return out;
}

std::string windowRegion(const platform::Screen& screen, const Rect& inner, int top, int left,
                         int bottom, int right) {
  // Inner row and column 1 map to the inner rectangle's top-left cell, so row 0 is the frame line
  // above it.
  return region(screen, inner.top - 1 + top, inner.left - 1 + left, inner.top - 1 + bottom,
                inner.left - 1 + right);
}

std::string dump(const platform::Screen& screen) {
  std::string out;
  for (int row = 1; row <= platform::Screen::Rows; ++row) {
    // Rows below 10 get a leading space, so every row number takes two characters and the bars
    // line up.
    out += (row < 10 ? " " : "") + std::to_string(row) + "|" + screen.rowText(row) + "|\n";
  }
  return out;
}

}  // namespace reelbase::kit::testing
