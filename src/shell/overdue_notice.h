#pragma once

#include "platform/context.h"

namespace reelbase::shell {

// Once at start, when loans are overdue: a line on the bottom row of the background says how
// many. It is no window and asks for nothing, so the menu works at once; the next full redraw
// takes it away.
void showOverdueNotice(Context& ctx);

}  // namespace reelbase::shell
