#pragma once

#include "platform/kit/types.h"

// Where the focus is in the Look window: which field is edited, which button is current and which
// button is the default one that Enter presses. A pure state machine, so its table is tested
// without a screen.
namespace reelbase::catalogue {

inline constexpr int BrowseFieldCount = 11;
inline constexpr int BrowseButtonCount = 4;  // Next, Previous, Save, Quit

struct BrowseFocus {
  int field = 1;          // 0 = none, else the edited field 1-11
  int button = 0;         // 0 = none, else the current button 1-4
  int defaultButton = 0;  // 0 = none, else the button shown in the default look

  friend bool operator==(const BrowseFocus&, const BrowseFocus&) = default;
};

// The outcome of one dialog event.
struct BrowseStep {
  BrowseFocus focus;
  // The button that became the default one (0 = none): the caller sets the previous default
  // button back to the normal look and this one to the default look.
  int madeDefault = 0;
  int pressed = 0;  // the button whose action runs now (0 = none)
};

// `clicked` is the button or field the mouse clicked (for ButtonClicked and FieldClicked).
BrowseStep nextBrowseStep(const BrowseFocus& focus, kit::DialogEvent event, int clicked = 0);

}  // namespace reelbase::catalogue
