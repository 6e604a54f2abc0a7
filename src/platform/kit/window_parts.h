#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/kit/types.h"
#include "platform/screen/screen.h"

// The kit's inner pieces: what it keeps for each window, button and field. Only the kit's own
// sources include this header.
namespace reelbase::kit::detail {

struct Button {
  std::u32string text;
  int row = 0;  // relative to the window's inner rectangle
  int column = 0;
  ButtonLook look = ButtonLook::Normal;
};

struct Field {
  std::u32string text;
  int row = 0;
  int column = 0;
  Colours colours;
  int visibleWidth = 1;
  int maxLength = 0;
};

struct Window {
  WindowSpec spec;
  // The cells under the frame and the shadow, put back when the window goes.
  Rect covered;
  std::vector<platform::Cell> under;
  // The print cursor, relative. `advanced` says the cursor reached its row by printing (not by
  // locate), so a print there past the last row scrolls instead of writing on the frame.
  int cursorRow = 1;
  int cursorColumn = 1;
  bool advanced = false;
  std::map<int, Button> buttons;
  std::map<int, Field> fields;

  const Rect& inner() const { return spec.inner; }
  int absoluteRow(int row) const { return spec.inner.top - 1 + row; }
  int absoluteColumn(int column) const { return spec.inner.left - 1 + column; }
};

// Writes one cell (a character one cell wide) when the position is on the screen.
inline void put(platform::Screen& screen, int row, int column, char32_t ch, int fg, int bg) {
  screen.put(row, column,
             platform::Cell{ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)});
}

}  // namespace reelbase::kit::detail
