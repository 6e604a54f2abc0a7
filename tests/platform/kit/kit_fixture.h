#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/kit/kit.h"
#include "platform/terminal/scripted_terminal.h"

namespace reelbase::kit::testing {

// A kit on a scripted terminal, over a screen filled with a recognisable pattern so that the
// tests can see what a window covered and put back.
class KitTest : public ::testing::Test {
 protected:
  KitTest() { fillPattern(kit.screen()); }

  static void fillPattern(platform::Screen& screen);

  platform::ScriptedTerminal terminal;
  Kit kit{terminal};
};

// The characters of an absolute screen region, one line per row, joined by '\n'.
std::string region(const platform::Screen& screen, int top, int left, int bottom, int right);
// The same for a region given relative to an inner rectangle (row 0 = the top frame line).
std::string windowRegion(const platform::Screen& screen, const Rect& inner, int top, int left,
                         int bottom, int right);
// The whole screen with row numbers, ready to paste into a test while writing it.
std::string dump(const platform::Screen& screen);

inline bool hasColours(const platform::Cell& cell, int fg, int bg) {
  return cell.fg == fg && cell.bg == bg;
}

}  // namespace reelbase::kit::testing
