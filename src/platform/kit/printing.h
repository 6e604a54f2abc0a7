#pragma once

#include <string_view>

#include "platform/kit/window_parts.h"

namespace reelbase::kit::detail {

// The first absolute column of a text of `length` characters centred in `inner`:
// (first column - 1) + floor(width/2 + 0.9) - length/2, rounded half to even.
int centredColumn(const Rect& inner, int length);

// Prints at the window's cursor in one of the four print modes, then moves the cursor to
// column 1 of the next row; printing past the last row scrolls the window up one row.
void printText(platform::Screen& screen, Window& window, std::u32string_view text, PrintMode mode);
// As PrintMode::Cut, in the window's highlight colour on its text background.
void printHighlighted(platform::Screen& screen, Window& window, std::u32string_view text);

// A single-line box by relative corners in the window's frame colours.
void drawBox(platform::Screen& screen, const Window& window, int top, int left, int bottom,
             int right);
// A line across the window at a relative row, joined to the frame with T-pieces.
void drawHorizontalLine(platform::Screen& screen, const Window& window, int row);

}  // namespace reelbase::kit::detail
