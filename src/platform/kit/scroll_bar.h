#pragma once

#include <cstdint>

#include "platform/kit/types.h"
#include "platform/screen/screen.h"

namespace reelbase::kit {

// A vertical scroll bar in the kit's look: an arrow at each end and a shaded track between
// them, with a block (the thumb) that stands for the selected entry's place among all of them.
// Rows and column are absolute screen positions.
struct ScrollBar {
  int top;     // the up arrow's row
  int bottom;  // the down arrow's row
  int column;

  // What a mouse press on the bar asks of its list.
  enum class Hit { None, StepUp, StepDown, PageUp, PageDown, Thumb };

  // The thumb's row: the first track row for the first entry, the last for the last entry.
  int thumbRow(std::int64_t selected, std::int64_t count) const;
  void draw(platform::Screen& screen, std::int64_t selected, std::int64_t count,
            Colours colours) const;
  Hit hitAt(int row, int column, std::int64_t selected, std::int64_t count) const;
};

}  // namespace reelbase::kit
