/*
 * Builds the prompt window and runs the prompt and form focus loops on top of Kit::runDialog. Each
 * pass hands the current focus in as button and field handles, then changes the focus according to
 * the event that comes back. Nothing here closes window 1.
 */
#include "platform/kit/dialog_runners.h"

namespace reelbase::kit {

namespace {
constexpr int OkButton = 1;
}

void openPrompt(Kit& kit, const PromptLayout& layout) {
  WindowSpec spec;
  spec.inner = layout.inner;
  spec.style = layout.style;
  spec.title = layout.title;
  kit.openWindow(1, spec);
  kit.locate(2, 2);
  kit.print(layout.label, layout.labelMode);
  kit.box(1, layout.boxLeft, 3, layout.boxRight);
  kit.openField(1, layout.initialText, 2, layout.boxLeft + 1, layout.fieldColours,
                layout.visibleWidth, layout.maxLength);
  if (layout.lineRow != 0) kit.horizontalLine(layout.lineRow);
  kit.openButton(OkButton, "OK", layout.okRow, layout.okColumn, ButtonLook::Default);
}

bool runPrompt(Kit& kit) {
  bool fieldHasFocus = true;
  for (;;) {
    auto event = kit.runDialog(fieldHasFocus ? 0 : OkButton, fieldHasFocus ? 1 : 0);
    switch (event) {
      case DialogEvent::ButtonClicked:
        if (kit.clickedButton() == OkButton) return true;
        break;
      case DialogEvent::Enter:
        return true;
      case DialogEvent::Space:
        // Space only arrives here when the field is not being edited, because codeFor keeps it for
        // the text.
        if (!fieldHasFocus) return true;
        break;
      case DialogEvent::FieldClicked:
        fieldHasFocus = true;
        break;
      case DialogEvent::Tab:
      case DialogEvent::ShiftTab:
        fieldHasFocus = !fieldHasFocus;
        break;
      case DialogEvent::Escape:
        return false;
      default:
        break;
    }
  }
}

bool runForm(Kit& kit, int fieldCount, const std::function<void()>& onLookUp) {
  int field = 1;
  bool okFlag = false;
  for (;;) {
    // Example with fieldCount 2, starting at k 1 with the flag off: Tab gives k 2 with the flag
    // on, then k 3 with the flag off and nothing focused, then k 4 with the flag on and the cursor
    // on OK. Shift-Tab from k 1 gives k 0 with the flag on, also on OK.
    bool editing = field >= 1 && field <= fieldCount;
    auto event = kit.runDialog(!editing && okFlag ? OkButton : 0, editing ? field : 0);
    switch (event) {
      case DialogEvent::ButtonClicked:
        if (kit.clickedButton() == OkButton) return true;
        break;
      case DialogEvent::Enter:
        return true;
      case DialogEvent::Space:
        if (okFlag) return true;
        break;
      case DialogEvent::FieldClicked:
        field = 1;
        okFlag = false;
        break;
      case DialogEvent::Tab:
        ++field;
        okFlag = !okFlag;
        break;
      case DialogEvent::ShiftTab:
        --field;
        okFlag = !okFlag;
        break;
      case DialogEvent::LookUp:
        if (onLookUp) onLookUp();
        break;
      case DialogEvent::Escape:
        return false;
      default:
        break;
    }
  }
}

}  // namespace reelbase::kit
