#pragma once

#include "platform/base/runtime_error.h"
#include "platform/context.h"

namespace reelbase::shell {

// The message box text for an error number the handler knows, or nothing.
const char* errorHandlerMessage(int code);

// Runs in place of a command that failed while the error trap was armed: redraws the screen
// and shows the message for the error; for a missing table store it asks whether to leave.
void handleError(Context& ctx, const platform::RuntimeError& error);

}  // namespace reelbase::shell
