#include "kit_fixture.h"

#include "platform/base/text.h"

namespace reelbase::kit::testing {

void KitTest::fillPattern(platform::Screen& screen) {
  for (int row = 1; row <= platform::Screen::Rows; ++row) {
    for (int column = 1; column <= platform::Screen::Columns; ++column) {
      char32_t ch = static_cast<char32_t>(U'a' + (row + column) % 26);
      screen.at(row, column) = platform::Cell{ch, platform::colour::White, platform::colour::Blue};
    }
  }
}

std::string region(const platform::Screen& screen, int top, int left, int bottom, int right) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    if (row > top) out.push_back('\n');
    std::u32string line;
    for (int column = left; column <= right; ++column) {
      // A wide character shows in its first cell and takes its second one along.
      const platform::Cell& cell = screen.at(row, column);
      if (cell.isTail()) continue;
      line.push_back(cell.ch);
      for (char32_t mark : cell.marks) {
        if (mark != 0) line.push_back(mark);
      }
    }
    out += platform::encodeUtf8(line);
  }
  return out;
}

std::string windowRegion(const platform::Screen& screen, const Rect& inner, int top, int left,
                         int bottom, int right) {
  return region(screen, inner.top - 1 + top, inner.left - 1 + left, inner.top - 1 + bottom,
                inner.left - 1 + right);
}

std::string dump(const platform::Screen& screen) {
  std::string out;
  for (int row = 1; row <= platform::Screen::Rows; ++row) {
    out += (row < 10 ? " " : "") + std::to_string(row) + "|" + screen.rowText(row) + "|\n";
  }
  return out;
}

}  // namespace reelbase::kit::testing
