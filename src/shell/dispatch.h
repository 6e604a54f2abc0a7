#pragma once

#include "platform/context.h"

namespace reelbase::shell {

// Takes the pending menu choice and runs its command, redrawing the screen afterwards where
// the command leaves its windows behind. Choices that name no command do nothing.
void dispatch(Context& ctx);

}  // namespace reelbase::shell
