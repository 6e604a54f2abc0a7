#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace reelbase::platform {

// PC text colours 0 to 15; backgrounds use 0 to 7.
namespace colour {
inline constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
                     White = 7, DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
                     LightRed = 12, LightMagenta = 13, Yellow = 14, BrightWhite = 15;
}

// One screen cell. A character two cells wide stands in its first cell; its second cell holds
// WideTail in the same colours. Combining marks ride on the cell of the character before them.
struct Cell {
  static constexpr char32_t WideTail = 0x110000;  // beyond Unicode: no character is this
  static constexpr std::size_t MaxMarks = 3;      // marks beyond these are not shown

  char32_t ch = U' ';
  std::uint8_t fg = colour::White;
  std::uint8_t bg = colour::Black;
  std::array<char32_t, MaxMarks> marks{};  // unused places hold 0

  bool isTail() const { return ch == WideTail; }
  bool isWide() const;  // the first cell of a wide character
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The program's 80 x 25 text screen: a plain value that can be copied, compared and printed.
// Positions are row, column counted from 1, as on the PC screen. A window that makes use of a
// taller terminal may lengthen the screen by rows below the 25 for a while.
class Screen {
 public:
  static constexpr int Rows = 25;
  static constexpr int Columns = 80;

  explicit Screen(int rows = Rows)
      : rows_(rows), cells_(static_cast<std::size_t>(rows * Columns)) {}

  Cell& at(int row, int column) { return cells_[index(row, column)]; }
  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
  // Whether the position lies on the 80 x 25 screen.
  static bool contains(int row, int column) {
    return row >= 1 && row <= Rows && column >= 1 && column <= Columns;
  }
  // Whether the position lies on this screen, rows below the 25 included.
  bool holds(int row, int column) const {
    return row >= 1 && row <= rows_ && column >= 1 && column <= Columns;
  }
  int rows() const { return rows_; }
  // Lengthens or shortens the screen at its bottom; the rows kept keep their cells, new rows
  // are blank.
  void resize(int rows);

  // Writes text from (row, column) on, in the given colours, cut at column 80. A wide
  // character takes two cells; one cut by either edge of the screen leaves a blank. Marks at
  // the very start of the text, with no character of their own, stand on a blank.
  void write(int row, int column, std::u32string_view text, int fg, int bg);
  void write(int row, int column, std::string_view utf8, int fg, int bg);
  // Puts one cell, off-screen positions ignored; a wide character it cuts in half is blanked.
  void put(int row, int column, const Cell& cell);
  // Blanks every half of a wide character that lost its other half, or whose halves differ in
  // colour (a shadow across it): each in its own colours. After cells were set with at().
  void settle();
  // Every cell becomes a blank in the given colours.
  void clear(int fg, int bg);

  // One row as UTF-8 text (80 cells: a wide character stands for its two cells), and the whole
  // screen as its rows (25, or more while lengthened) joined by '\n'.
  std::string rowText(int row) const;
  // The text of `count` cells of a row from `column` on (cut at column 80).
  std::string cellText(int row, int column, int count) const;
  std::string text() const;

  friend bool operator==(const Screen&, const Screen&) = default;

 private:
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * Columns + (column - 1));
  }
  void settleRow(int row, int from, int to);
  int rows_;
  std::vector<Cell> cells_;
};

}  // namespace reelbase::platform
