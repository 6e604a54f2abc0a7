#pragma once

#include "platform/context.h"

// The screen frame behind every window: the menu bar on row 1 and the patterned background.
namespace reelbase::shell {

// Clears the whole screen (row 1 too) in white on the screen colour and draws the pattern.
void drawBackground(Context& ctx);
// Defines the menu bar, draws the background and shows the bar.
void redrawScreen(Context& ctx);

}  // namespace reelbase::shell
