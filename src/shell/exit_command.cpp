/*
 * Asks for confirmation to leave, and Escape counts as no. On yes, the screen is cleared to white
 * on black and shown with the cursor at the top left. ProgramEnd(0) then unwinds to Program::run,
 * which returns status 0.
 */
#include "shell/exit_command.h"

#include "platform/base/runtime_error.h"
#include "shell/frame.h"

namespace reelbase::shell {

void exitProgram(Context& ctx) {
  bool leave = ctx.kit
                   .askYesNo(kit::PrintMode::Centre,
                             " Leaving The Reelbase Program.||Are you sure you want to do this?",
                             kit::Rect{8, 14, 12, 65})
                   .value_or(false);
  if (leave) {
    ctx.kit.screen().clear(platform::colour::White, platform::colour::Black);
    ctx.terminal.present(ctx.kit.screen(),
                         platform::Cursor{1, 1, platform::CursorShape::Underline});
    throw platform::ProgramEnd(0);
  }
  redrawScreen(ctx);
}

}  // namespace reelbase::shell
