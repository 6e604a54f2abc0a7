#pragma once

#include "platform/context.h"

// Reports, Statistics: the collection's figures and charts in a window.
namespace reelbase::stats::screen {

void showStatistics(Context& ctx);

}  // namespace reelbase::stats::screen
