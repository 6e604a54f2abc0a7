#pragma once

#include "platform/context.h"

namespace reelbase::shell {

// Asks whether to leave the program. "Yes" clears the screen to white on black and ends the
// program (ProgramEnd); any other answer redraws the screen and returns.
void exitProgram(Context& ctx);

}  // namespace reelbase::shell
