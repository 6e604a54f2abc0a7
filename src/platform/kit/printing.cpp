#include "platform/kit/printing.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/kit/window_drawing.h"
#include "platform/screen/glyphs.h"

namespace reelbase::kit::detail {

namespace {

int heightOf(const Window& window) {
  return window.inner().height();
}
int widthOf(const Window& window) {
  return window.inner().width();
}

void scrollUp(platform::Screen& screen, const Window& window) {
  const Rect& inner = window.inner();
  for (int row = inner.top; row < inner.bottom; ++row) {
    for (int column = inner.left; column <= inner.right; ++column) {
      screen.at(row, column) = screen.at(row + 1, column);
    }
  }
  for (int column = inner.left; column <= inner.right; ++column) {
    put(screen, inner.bottom, column, U' ', window.spec.text.fg, window.spec.text.bg);
  }
  screen.settle();
}

// Before a row of output: a cursor that printing moved past the last row scrolls the window.
// A cursor put on a frame row by locate() prints there (labels and headings on the frame).
void prepareRow(platform::Screen& screen, Window& window) {
  if (window.advanced && window.cursorRow > heightOf(window)) {
    scrollUp(screen, window);
    window.cursorRow = heightOf(window);
  }
}

void newLine(Window& window) {
  ++window.cursorRow;
  window.cursorColumn = 1;
  window.advanced = true;
}

// Writes on the cursor row from a relative column, cut at the right edge. Rows 0 and
// height + 1 are the frame lines and may be written too.
void writeRun(platform::Screen& screen, const Window& window, int column, std::u32string_view text,
              bool highlighted = false) {
  int row = window.cursorRow;
  if (row < 0 || row > heightOf(window) + 1 || column > widthOf(window)) return;
  // Text left of the first column is skipped; a wide character cut there leaves a blank.
  std::u32string shown;
  while (!text.empty() && column < 1) {
    column += platform::charWidth(text.front());
    text.remove_prefix(platform::groupEnd(text, 0));
    if (column == 2) {
      shown = U" ";
      column = 1;
    }
  }
  column = std::max(column, 1);
  shown += text;
  auto room = static_cast<std::size_t>(widthOf(window) - column + 1);
  std::u32string cut = platform::cutToCells(shown, room);
  // A wide character cut by the right edge leaves a blank, as the screen's own edge does.
  if (cut.size() < shown.size() && platform::cellWidth(cut) < room) cut.push_back(U' ');
  screen.write(window.absoluteRow(row), window.absoluteColumn(column), cut,
               highlighted ? window.spec.highlight : window.spec.text.fg, window.spec.text.bg);
}

// How many characters of `text` the row takes when wrapping at blanks within `room` cells,
// and where the rest starts.
struct WrapCut {
  std::size_t shown;
  std::size_t restStart;
};

WrapCut wrapCut(std::u32string_view text, std::size_t room) {
  std::size_t fits = platform::fittingChars(text, room);
  if (fits == text.size()) return {fits, fits};
  if (text[fits] == U' ') return {fits, fits};
  std::size_t blank = text.substr(0, fits).find_last_of(U' ');
  if (blank == std::u32string_view::npos) return {fits, fits};
  return {blank, blank};
}

void printFlowing(platform::Screen& screen, Window& window, std::u32string_view text,
                  bool atBlanks) {
  while (!text.empty()) {
    prepareRow(screen, window);
    int room = widthOf(window) - window.cursorColumn + 1;
    if (room > 0) {
      std::size_t fits = platform::fittingChars(text, static_cast<std::size_t>(room));
      auto cut = atBlanks ? wrapCut(text, static_cast<std::size_t>(room)) : WrapCut{fits, fits};
      // A wide character in a window one cell wide: shown cut, so that printing moves on.
      if (fits == 0 && room == widthOf(window)) cut = WrapCut{1, platform::groupEnd(text, 0)};
      writeRun(screen, window, window.cursorColumn, text.substr(0, cut.shown));
      text.remove_prefix(cut.restStart);
      if (atBlanks) {
        std::size_t first = text.find_first_not_of(U' ');
        text.remove_prefix(first == std::u32string_view::npos ? text.size() : first);
      }
    }
    newLine(window);
  }
}

int roundHalfEvenOfHalves(int halves) {
  // halves / 2 rounded to the nearest whole number, a half to the even one.
  int whole = halves >= 0 ? halves / 2 : -((-halves + 1) / 2);
  if (halves - 2 * whole == 1 && whole % 2 != 0) ++whole;
  return whole;
}

}  // namespace

int centredColumn(const Rect& inner, int length) {
  int halfWidthUp = (inner.width() + 1) / 2;  // floor(width/2 + 0.9) for whole widths
  return roundHalfEvenOfHalves(2 * (inner.left - 1 + halfWidthUp) - length);
}

void printText(platform::Screen& screen, Window& window, std::u32string_view text, PrintMode mode) {
  switch (mode) {
    case PrintMode::Cut:
      prepareRow(screen, window);
      writeRun(screen, window, window.cursorColumn, text);
      newLine(window);
      break;
    case PrintMode::Centre: {
      prepareRow(screen, window);
      int length = static_cast<int>(platform::cellWidth(text));
      int column = length >= widthOf(window)
                       ? 1
                       : centredColumn(window.inner(), length) - window.inner().left + 1;
      writeRun(screen, window, std::max(column, 1), text);
      newLine(window);
      break;
    }
    case PrintMode::Continue:
      printFlowing(screen, window, text, false);
      break;
    case PrintMode::Wrap:
      printFlowing(screen, window, text, true);
      break;
  }
}

void printHighlighted(platform::Screen& screen, Window& window, std::u32string_view text) {
  prepareRow(screen, window);
  writeRun(screen, window, window.cursorColumn, text, true);
  newLine(window);
}

void drawBox(platform::Screen& screen, const Window& window, int top, int left, int bottom,
             int right) {
  Rect corners{window.absoluteRow(top), window.absoluteColumn(left), window.absoluteRow(bottom),
               window.absoluteColumn(right)};
  drawSingleBox(screen, corners, window.spec.frame);
}

void drawHorizontalLine(platform::Screen& screen, const Window& window, int row) {
  namespace glyph = platform::glyph;
  const Colours& c = window.spec.frame;
  int absoluteRow = window.absoluteRow(row);
  const Rect& inner = window.inner();
  for (int column = inner.left; column <= inner.right; ++column) {
    put(screen, absoluteRow, column, glyph::SingleHorizontal, c.fg, c.bg);
  }
  if (window.spec.style == FrameStyle::None) return;
  bool isDouble = window.spec.style == FrameStyle::Double;
  put(screen, absoluteRow, inner.left - 1, isDouble ? glyph::DoubleTeeLeft : glyph::SingleTeeLeft,
      c.fg, c.bg);
  put(screen, absoluteRow, inner.right + 1,
      isDouble ? glyph::DoubleTeeRight : glyph::SingleTeeRight, c.fg, c.bg);
}

}  // namespace reelbase::kit::detail
