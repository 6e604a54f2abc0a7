#pragma once

#include "platform/kit/kit.h"

// The two dialog patterns the program's forms use, each written once and configured by the
// window's fields and buttons. Both run the current window's dialog loop; neither closes the
// window: the caller does, on acceptance as on Escape.
namespace reelbase::kit {

// A prompt: edit field 1 and the "OK" button 1. The focus starts in the field; Tab and
// Shift-Tab move it between field and button; Enter or a click on OK accepts, and so does the
// space bar on OK; a click in the field gives it the focus. Returns false on Escape.
bool runPrompt(Kit& kit);

// A form: edit fields 1 to `fieldCount` and the "OK" button 1. A field number k (starting at 1)
// and an OK flag (starting off): field k is edited while 1 <= k <= fieldCount, otherwise the
// cursor stands on OK when the flag is on and nothing has the focus when it is off. Tab adds 1
// to k and flips the flag, Shift-Tab subtracts 1 and flips it; a click in any field sets k to 1
// and the flag off. Enter or a click on OK accepts; space accepts while the flag is on.
// Returns false on Escape.
bool runForm(Kit& kit, int fieldCount);

}  // namespace reelbase::kit
