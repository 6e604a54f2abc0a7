#include "platform/screen/screen.h"

#include <algorithm>

#include "platform/base/text.h"

namespace reelbase::platform {

void Screen::write(int row, int column, std::u32string_view text, int fg, int bg) {
  if (row < 1 || row > rows_) return;
  for (char32_t ch : text) {
    if (column > Columns) break;
    if (column >= 1)
      at(row, column) = Cell{ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
    ++column;
  }
}

void Screen::write(int row, int column, std::string_view utf8, int fg, int bg) {
  write(row, column, decodeUtf8(utf8), fg, bg);
}

void Screen::clear(int fg, int bg) {
  std::fill(cells_.begin(), cells_.end(),
            Cell{U' ', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)});
}

void Screen::resize(int rows) {
  rows_ = rows < 1 ? 1 : rows;
  cells_.resize(static_cast<std::size_t>(rows_ * Columns));
}

std::string Screen::rowText(int row) const {
  std::u32string line;
  for (int column = 1; column <= Columns; ++column) line.push_back(at(row, column).ch);
  return encodeUtf8(line);
}

std::string Screen::text() const {
  std::string out;
  for (int row = 1; row <= rows_; ++row) {
    if (row > 1) out.push_back('\n');
    out += rowText(row);
  }
  return out;
}

}  // namespace reelbase::platform
