/*
 * Moves the focus among n buttons until one is pressed or Escape is typed; other events are
 * ignored.
 */
#include "import/dialogs/button_row.h"

namespace reelbase::importer::dialogs {

std::optional<int> runButtonRow(kit::Kit& kit, int buttons, int focus) {
  // Wraps within 1..buttons: with 3 buttons, stepping -1 from 1 gives (0-1+3)%3+1 = 3.
  auto step = [&](int by) { focus = (focus - 1 + by + buttons) % buttons + 1; };
  for (;;) {
    switch (kit.runDialog(focus, 0)) {
      case kit::DialogEvent::ButtonClicked:
        return kit.clickedButton();
      case kit::DialogEvent::Enter:
      case kit::DialogEvent::Space:
        return focus;
      case kit::DialogEvent::Tab:
      case kit::DialogEvent::Right:
        step(1);
        break;
      case kit::DialogEvent::ShiftTab:
      case kit::DialogEvent::Left:
        step(-1);
        break;
      case kit::DialogEvent::Escape:
        return std::nullopt;
      default:
        break;
    }
  }
}

}  // namespace reelbase::importer::dialogs
