#pragma once

#include "platform/context.h"

namespace reelbase::shell {

using Command = void (*)(Context&);

// Takes the pending menu choice and runs its command, redrawing the screen afterwards where
// the command leaves its windows behind. Choices that name no command do nothing. The commands
// that print or copy files have their run-time errors shown by the error handler, after which
// the menu comes back; the others' errors end the run (a busy catalogue aside, which the main
// loop tells for every command).
void dispatch(Context& ctx);

// Whether the dispatch shows the command's run-time errors and goes on.
bool errorsHandled(Command command);

}  // namespace reelbase::shell
