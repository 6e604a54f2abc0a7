#include "platform/kit/window_drawing.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/screen/glyphs.h"

namespace reelbase::kit::detail {

namespace {

namespace glyph = platform::glyph;

constexpr int ShadowFg = platform::colour::DarkGrey;
constexpr int ShadowBg = platform::colour::Black;
constexpr std::size_t MaxTitleLength = 15;

struct FrameGlyphs {
  char32_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};

constexpr FrameGlyphs SingleFrame{glyph::SingleHorizontal, glyph::SingleVertical,
                                  glyph::SingleTopLeft,    glyph::SingleTopRight,
                                  glyph::SingleBottomLeft, glyph::SingleBottomRight};
constexpr FrameGlyphs DoubleFrame{glyph::DoubleHorizontal, glyph::DoubleVertical,
                                  glyph::DoubleTopLeft,    glyph::DoubleTopRight,
                                  glyph::DoubleBottomLeft, glyph::DoubleBottomRight};
constexpr FrameGlyphs BlankFrame{U' ', U' ', U' ', U' ', U' ', U' '};

const FrameGlyphs& glyphsFor(FrameStyle style) {
  switch (style) {
    case FrameStyle::Single:
      return SingleFrame;
    case FrameStyle::Double:
      return DoubleFrame;
    case FrameStyle::None:
      break;
  }
  return BlankFrame;
}

Rect frameOf(const Rect& inner) {
  return Rect{inner.top - 1, inner.left - 1, inner.bottom + 1, inner.right + 1};
}

// The frame plus the two shadow columns on its right and the shadow row below it, cut at the
// screen's edges.
Rect coveredBy(const Rect& inner, int screenRows) {
  Rect frame = frameOf(inner);
  return Rect{frame.top, frame.left, std::min(frame.bottom + 1, screenRows),
              std::min(frame.right + 2, platform::Screen::Columns)};
}

void darken(platform::Screen& screen, int row, int column) {
  if (!screen.holds(row, column)) return;
  auto& cell = screen.at(row, column);
  cell.fg = ShadowFg;
  cell.bg = ShadowBg;
}

void drawShadow(platform::Screen& screen, const Rect& frame) {
  for (int row = frame.top + 1; row <= frame.bottom; ++row) {
    darken(screen, row, frame.right + 1);
    darken(screen, row, frame.right + 2);
  }
  for (int column = frame.left + 2; column <= frame.right + 2; ++column) {
    darken(screen, frame.bottom + 1, column);
  }
}

void drawFrame(platform::Screen& screen, const Rect& frame, const FrameGlyphs& g, Colours c) {
  for (int column = frame.left + 1; column < frame.right; ++column) {
    put(screen, frame.top, column, g.horizontal, c.fg, c.bg);
    put(screen, frame.bottom, column, g.horizontal, c.fg, c.bg);
  }
  for (int row = frame.top + 1; row < frame.bottom; ++row) {
    put(screen, row, frame.left, g.vertical, c.fg, c.bg);
    put(screen, row, frame.right, g.vertical, c.fg, c.bg);
  }
  put(screen, frame.top, frame.left, g.topLeft, c.fg, c.bg);
  put(screen, frame.top, frame.right, g.topRight, c.fg, c.bg);
  put(screen, frame.bottom, frame.left, g.bottomLeft, c.fg, c.bg);
  put(screen, frame.bottom, frame.right, g.bottomRight, c.fg, c.bg);
}

// floor(a / 2) for negative a as well.
int halfDown(int a) {
  return a >= 0 ? a / 2 : -((-a + 1) / 2);
}

// " title " centred in the top frame line; when it would not leave a frame cell on either
// side it is cut to the inner width and starts at the first inner column.
void drawTitle(platform::Screen& screen, const WindowSpec& spec) {
  std::u32string title =
      platform::cutToCells(platform::decodeUtf8(platform::trimRight(spec.title)), MaxTitleLength);
  if (title.empty()) return;
  int length = static_cast<int>(platform::cellWidth(title));
  int width = spec.inner.width();
  std::u32string shown = U" " + title + U" ";
  int column = spec.inner.left + halfDown(width - length) - 1;
  if (length + 2 >= width) {
    shown = platform::fixedWidth(shown, static_cast<std::size_t>(std::max(width, 0)));
    column = spec.inner.left;
  }
  screen.write(spec.inner.top - 1, column, shown, spec.highlight, spec.frame.bg);
}

void clearInner(platform::Screen& screen, const WindowSpec& spec) {
  for (int row = spec.inner.top; row <= spec.inner.bottom; ++row) {
    for (int column = spec.inner.left; column <= spec.inner.right; ++column) {
      put(screen, row, column, U' ', spec.text.fg, spec.text.bg);
    }
  }
}

}  // namespace

bool fitsScreen(const Rect& inner, int screenRows) {
  return inner.top >= 3 && inner.left >= 2 && inner.bottom <= screenRows - 1 && inner.right <= 79 &&
         inner.top <= inner.bottom && inner.left <= inner.right;
}

void showWindow(platform::Screen& screen, Window& window) {
  window.covered = coveredBy(window.inner(), screen.rows());
  window.under.clear();
  // One column more on each side: the other halves of wide characters the edges cut.
  for (int row = window.covered.top; row <= window.covered.bottom; ++row) {
    for (int column = window.covered.left - 1; column <= window.covered.right + 1; ++column) {
      window.under.push_back(screen.holds(row, column) ? screen.at(row, column) : platform::Cell{});
    }
  }
  Rect frame = frameOf(window.inner());
  drawShadow(screen, frame);
  screen.settle();  // a shadow over half a wide character blanks it
  drawFrame(screen, frame, glyphsFor(window.spec.style), window.spec.frame);
  drawTitle(screen, window.spec);
  clearInner(screen, window.spec);
}

// The covered cells come back as they were. A wide character the window's edge cut in half
// comes back whole when its outer half still shows the blank the cut left there.
void hideWindow(platform::Screen& screen, const Window& window) {
  auto cell = window.under.begin();
  const Rect& covered = window.covered;
  for (int row = covered.top; row <= covered.bottom; ++row) {
    for (int column = covered.left - 1; column <= covered.right + 1; ++column) {
      if (cell == window.under.end()) return;
      const platform::Cell& saved = *cell++;
      if (!screen.holds(row, column)) continue;
      bool inside = column >= covered.left && column <= covered.right;
      bool cutHalf =
          (column < covered.left && saved.isWide()) || (column > covered.right && saved.isTail());
      if (inside || (cutHalf && screen.at(row, column) == platform::Cell{U' ', saved.fg, saved.bg}))
        screen.at(row, column) = saved;
    }
  }
  screen.settle();
}

void drawSingleBox(platform::Screen& screen, const Rect& corners, Colours colours) {
  drawFrame(screen, corners, SingleFrame, colours);
}

}  // namespace reelbase::kit::detail
