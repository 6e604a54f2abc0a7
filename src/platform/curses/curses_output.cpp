#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/curses/curses_terminal_impl.h"

namespace reelbase::platform {
namespace {

// The cell's character with its marks, as curses takes them. Where the terminal's idea of a
// character's width differs from the screen's, a '?' stands in so the row does not shift.
std::wstring shownText(const Cell& cell, int width) {
  const auto base = static_cast<wchar_t>(cell.ch);
  if (wcwidth(base) != width) return L"?";
  std::wstring text(1, base);
  for (char32_t mark : cell.marks) {
    if (mark != 0 && wcwidth(static_cast<wchar_t>(mark)) == 0)
      text.push_back(static_cast<wchar_t>(mark));
  }
  return text;
}

}  // namespace

void CursesTerminal::Impl::present(const Screen& screen, Cursor cursor) {
  if (screen.rows() != current_.rows()) fullRedraw_ = true;  // lengthened or shortened
  decoder_.setRows(screen.rows());
  current_ = screen;
  cursor_ = cursor;
  resume();
  handleSignals();
  show();
}

void CursesTerminal::Impl::show() {
  if (!fits()) {
    showSizeNotice();
    return;
  }
  if (fullRedraw_) werase(stdscr);
  drawChangedCells();
  placeCursor();
  wrefresh(stdscr);
  shapeCursor();
}

// A wide character is drawn from its first cell, whole, when either of its cells changed.
void CursesTerminal::Impl::drawChangedCells() {
  const int rows = std::min(current_.rows(), LINES - top_);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= Screen::Columns; ++column) {
      const Cell& cell = current_.at(row, column);
      if (cell.isTail()) continue;
      bool changed = fullRedraw_ || cell != shown_.at(row, column);
      if (cell.isWide()) {
        changed = changed || current_.at(row, column + 1) != shown_.at(row, column + 1);
      }
      if (changed) drawCell(row, column, cell);
    }
  }
  shown_ = current_;
  fullRedraw_ = false;
}

void CursesTerminal::Impl::drawCell(int row, int column, const Cell& cell) {
  const int width = cell.isWide() ? 2 : 1;
  const std::wstring text = shownText(cell, width);
  putCell(row, column, text, cell);
  // A wide character the terminal takes as narrow: its second cell is a blank.
  if (width == 2 && text == L"?") putCell(row, column + 1, L" ", cell);
}

void CursesTerminal::Impl::putCell(int row, int column, const std::wstring& text,
                                   const Cell& cell) {
  const CursesColour foreground = foregroundColour(cell.fg & 15, colours_ ? COLORS : 8);
  int pair = 0;
  if (colours_) {
    const int background = backgroundColour(cell.bg);
    const ColourPairs::Lookup lookup = pairs_.find(foreground.colour, background);
    if (lookup.isNew)
      init_pair(static_cast<short>(lookup.pair), static_cast<short>(foreground.colour),
                static_cast<short>(background));
    pair = lookup.pair;
  }
  cchar_t styled;
  setcchar(&styled, text.c_str(), foreground.bold ? A_BOLD : A_NORMAL, static_cast<short>(pair),
           nullptr);
  // Writing the last cell of the window reports an error though the cell is written.
  mvwadd_wch(stdscr, top_ + row - 1, left_ + column - 1, &styled);
}

void CursesTerminal::Impl::placeCursor() {
  const bool visible = cursor_.shape != CursorShape::Hidden;
  if (visible) wmove(stdscr, top_ + cursor_.row - 1, left_ + cursor_.column - 1);
  int visibility = visible ? 1 : 0;
  if (visible && cursorStyle_ == nullptr && cursor_.shape == CursorShape::Block) visibility = 2;
  if (visibility != shownCursorVisibility_) {
    curs_set(visibility);
    shownCursorVisibility_ = visibility;
  }
}

// The shape goes out after curses' own output (putp writes through standard output, curses
// through its own buffer): blinking underline for insert, blinking block for overwrite.
void CursesTerminal::Impl::shapeCursor() {
  if (cursor_.shape == CursorShape::Hidden || cursorStyle_ == nullptr) return;
  if (cursor_.shape == shownShape_) return;
  putp(tiparm(cursorStyle_, cursor_.shape == CursorShape::Underline ? 3 : 1));
  std::fflush(stdout);
  shownShape_ = cursor_.shape;
}

void CursesTerminal::Impl::showSizeNotice() {
  const std::string notice = "Reelbase needs a terminal of 80 columns and 25 rows (this one has " +
                             std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
  werase(stdscr);
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), COLS);
  curs_set(0);
  shownCursorVisibility_ = 0;
  wrefresh(stdscr);
  fullRedraw_ = true;
}

int CursesTerminal::Impl::rowsBelow() const {
  return fits() ? LINES - top_ - Screen::Rows : 0;
}

void CursesTerminal::Impl::centre() {
  top_ = LINES > Screen::Rows ? (LINES - Screen::Rows) / 2 : 0;
  left_ = COLS > Screen::Columns ? (COLS - Screen::Columns) / 2 : 0;
}

void CursesTerminal::Impl::handleResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row == lines_ && size.ws_col == columns_) return;
  lines_ = size.ws_row;
  columns_ = size.ws_col;
  resizeterm(lines_, columns_);
  centre();
  // The terminal may have reflowed its contents: paint every cell again.
  clearok(curscr, TRUE);
  fullRedraw_ = true;
  show();
}

}  // namespace reelbase::platform
