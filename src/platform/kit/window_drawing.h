#pragma once

#include "platform/kit/window_parts.h"

namespace reelbase::kit::detail {

// A window's inner rectangle must start at column 2 and row 3 or later and end at column 79 and
// row 24 at the latest (one row above the screen's last row, on a lengthened screen), so that
// its frame fits below the menu bar.
bool fitsScreen(const Rect& inner, int screenRows = platform::Screen::Rows);

// Saves the cells the window will cover (frame and shadow), then draws its shadow, frame and
// title and clears the inner rectangle.
void showWindow(platform::Screen& screen, Window& window);
// Puts back the cells saved by showWindow.
void hideWindow(platform::Screen& screen, const Window& window);

// The frame line of a single-line box or window frame, by absolute corners.
void drawSingleBox(platform::Screen& screen, const Rect& corners, Colours colours);

}  // namespace reelbase::kit::detail
