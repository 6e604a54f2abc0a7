/*
 * Places text and cells on the screen grid and reads them back as UTF-8. Each write turns a
 * character and its combining marks into one cell and gives a wide character a WideTail cell after
 * it. settleRow then blanks any wide half left without its partner around the changed span. put
 * and settle use the same repair, and cellText skips tails when turning cells back into text.
 */
#include "platform/screen/screen.h"

#include <algorithm>

#include "platform/base/text.h"

namespace reelbase::platform {

namespace {

Cell blankIn(const Cell& cell) {
  return Cell{U' ', cell.fg, cell.bg};
}

bool sameColours(const Cell& a, const Cell& b) {
  return a.fg == b.fg && a.bg == b.bg;
}

// A character with the marks that follow it, as one cell; marks with nothing before them
// stand on a blank.
Cell cellOf(std::u32string_view group, int fg, int bg) {
  Cell cell{U' ', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
  std::size_t mark = 0;
  // A group whose first code point has width zero is marks only: they stand on a blank, and marks
  // past MaxMarks are dropped.
  if (charWidth(group.front()) != 0) {
    cell.ch = group.front();
    mark = 1;
  }
  for (std::size_t slot = 0; mark < group.size() && slot < Cell::MaxMarks; ++mark, ++slot) {
    cell.marks[slot] = group[mark];
  }
  return cell;
}

}  // namespace

bool Cell::isWide() const {
  return !isTail() && charWidth(ch) == 2;
}

void Screen::write(int row, int column, std::u32string_view text, int fg, int bg) {
  if (row < 1 || row > rows_) return;
  const int first = column;
  // Columns left of 1 still advance, so text that starts off the left edge is cut rather than
  // shifted.
  for (std::size_t start = 0; start < text.size() && column <= Columns;) {
    std::size_t end = groupEnd(text, start);
    Cell cell = cellOf(text.substr(start, end - start), fg, bg);
    const bool wide = cell.isWide();
    // A wide character at column 80, or at column 0 or less, has a half off the screen. At 80,
    // cell 80 becomes a blank and 81 fails holds.
    if (wide && (column < 1 || column == Columns)) {
      // Cut by an edge of the screen: its visible half is a blank.
      for (int half : {column, column + 1}) {
        if (holds(row, half)) at(row, half) = blankIn(cell);
      }
    } else if (column >= 1) {
      at(row, column) = cell;
      if (wide) at(row, column + 1) = Cell{Cell::WideTail, cell.fg, cell.bg};
    }
    column += wide ? 2 : 1;
    start = end;
  }
  // Repairs neighbours: writing at column 5 over the tail of a wide character that starts at 4
  // leaves cell 4 a broken half, which settleRow blanks.
  settleRow(row, first, column - 1);
}

void Screen::write(int row, int column, std::string_view utf8, int fg, int bg) {
  write(row, column, decodeUtf8(utf8), fg, bg);
}

void Screen::put(int row, int column, const Cell& cell) {
  if (!holds(row, column)) return;
  at(row, column) = cell;
  settleRow(row, column, column);
}

void Screen::settle() {
  for (int row = 1; row <= rows_; ++row) settleRow(row, 1, Columns);
}

// Cells from `from` to `to` changed: the wide characters that lost a half there are blanked.
void Screen::settleRow(int row, int from, int to) {
  // Reaches one column past each side, since a changed cell can break the half just before or
  // after it.
  for (int column = std::max(from - 1, 1); column <= std::min(to + 1, Columns); ++column) {
    Cell& cell = at(row, column);
    if (cell.isWide()) {
      // Halves in different colours count as broken, and each is blanked in its own colours.
      bool whole = column < Columns && at(row, column + 1).isTail() &&
                   sameColours(cell, at(row, column + 1));
      if (!whole) cell = blankIn(cell);
    } else if (cell.isTail()) {
      bool whole =
          column > 1 && at(row, column - 1).isWide() && sameColours(cell, at(row, column - 1));
      if (!whole) cell = blankIn(cell);
    }
  }
}

void Screen::clear(int fg, int bg) {
  std::fill(cells_.begin(), cells_.end(),
            Cell{U' ', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)});
}

void Screen::resize(int rows) {
  rows_ = rows < 1 ? 1 : rows;
  // Rows are stored one after another, so resizing at the end keeps the rows that remain; new
  // cells are default ones, a space in White on Black.
  cells_.resize(static_cast<std::size_t>(rows_ * Columns));
}

std::string Screen::rowText(int row) const {
  return cellText(row, 1, Columns);
}

std::string Screen::cellText(int row, int column, int count) const {
  std::u32string line;
  for (int last = std::min(column + count - 1, Columns); column <= last; ++column) {
    const Cell& cell = at(row, column);
    // A tail adds no text because its wide character stands for both cells, so a row with wide
    // characters yields fewer than 80 characters.
    if (cell.isTail()) continue;
    line.push_back(cell.ch);
    for (char32_t mark : cell.marks) {
      if (mark != 0) line.push_back(mark);
    }
  }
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
