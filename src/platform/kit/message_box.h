#pragma once

#include <vector>

namespace reelbase::kit::detail {

// The inner columns of a message box's buttons on its last row. With n buttons of text lengths
// L1..Ln in w columns: gap = floor((w - sum(L) - 4n) / (n + 1)); button k starts at
// k * gap + the widths ("< " + text + " >") of the buttons before it + 1.
std::vector<int> messageButtonColumns(int width, const std::vector<int>& lengths);

}  // namespace reelbase::kit::detail
