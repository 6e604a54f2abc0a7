/*
 * Draws a vertical scroll bar and turns a mouse press on it into a list action. draw and hitAt
 * both place the thumb through thumbRow, so the block drawn and the thumb that is hit are the same
 * row.
 */
#include "platform/kit/scroll_bar.h"

#include "platform/kit/window_parts.h"
#include "platform/screen/glyphs.h"

namespace reelbase::kit {

namespace glyph = platform::glyph;

int ScrollBar::thumbRow(std::int64_t selected, std::int64_t count) const {
  int trackTop = top + 1;
  std::int64_t span = bottom - 1 - trackTop;
  // An empty or one-entry list puts the thumb on the first track row, which also keeps the
  // division below from dividing by zero.
  if (count <= 1) return trackTop;
  // Scales 0..count - 1 onto the track, rounding halves up: with top 5 and bottom 16 the track is
  // rows 6 to 15, so entry 5 of 12 gives 6 + (45 + 5) / 11 = 10.
  return trackTop + static_cast<int>((selected * span + (count - 1) / 2) / (count - 1));
}

void ScrollBar::draw(platform::Screen& screen, std::int64_t selected, std::int64_t count,
                     Colours colours) const {
  detail::put(screen, top, column, glyph::ArrowUp, colours.fg, colours.bg);
  detail::put(screen, bottom, column, glyph::ArrowDown, colours.fg, colours.bg);
  int thumb = thumbRow(selected, count);
  for (int row = top + 1; row < bottom; ++row) {
    char32_t ch = row == thumb ? glyph::Block : glyph::LightShade;
    detail::put(screen, row, column, ch, colours.fg, colours.bg);
  }
}

ScrollBar::Hit ScrollBar::hitAt(int row, int atColumn, std::int64_t selected,
                                std::int64_t count) const {
  // A press outside the bar's column or rows asks nothing.
  if (atColumn != column || row < top || row > bottom) return Hit::None;
  if (row == top) return Hit::StepUp;
  if (row == bottom) return Hit::StepDown;
  int thumb = thumbRow(selected, count);
  if (row == thumb) return Hit::Thumb;
  // Track cells above the thumb page up and those below page down.
  return row < thumb ? Hit::PageUp : Hit::PageDown;
}

}  // namespace reelbase::kit
