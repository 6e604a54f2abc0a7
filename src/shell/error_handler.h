#pragma once

#include <string>

#include "platform/base/runtime_error.h"
#include "platform/context.h"
#include "platform/printer/print_failure.h"

namespace reelbase::shell {

// The message box text for an error number the handler knows, or nothing.
const char* errorHandlerMessage(int code);

// The handler's message for an error: the explanation the program has for its number, or the
// run-time's own text, then a line saying what failed (the file and the system's reason).
std::string errorBoxText(const platform::RuntimeError& error);

// A printer failure's box lines: what went wrong, then what the user can do, in the screen's
// words (its menu).
std::string printFailureText(const platform::PrintFailure& failure);

// Tells that another program holds the catalogue locked (after the store waited a moment for
// it); nothing was changed.
void showBusy(Context& ctx);

// Runs in place of a command that failed whose errors the dispatch shows: redraws the screen
// and shows the message for the error (every error has one); for a missing table store it asks
// whether to leave.
void handleError(Context& ctx, const platform::RuntimeError& error);

}  // namespace reelbase::shell
