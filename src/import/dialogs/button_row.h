#pragma once

#include <optional>
#include <vector>

#include "platform/kit/kit.h"

// A row of push buttons (handles 1 to n, already open in the current window) chosen with the
// keys: Tab and Shift-Tab, Left and Right move the focus; Enter or space presses the button
// that has it; a click presses any; Escape leaves.
namespace reelbase::importer::dialogs {

// The pressed button's handle, or nothing on Escape.
std::optional<int> runButtonRow(kit::Kit& kit, int buttons, int focus = 1);

}  // namespace reelbase::importer::dialogs
