#pragma once

#include "platform/kit/menu_bar.h"

namespace reelbase::shell {

// Sets up the program's four menus, their access letters, shortcut keys and colours, and lays
// the bar out. It does not draw the bar.
void defineMenuBar(kit::MenuBar& menu);

}  // namespace reelbase::shell
