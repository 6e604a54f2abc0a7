#pragma once

#include <functional>

#include "platform/kit/kit.h"

// The two dialog patterns the program's forms use, each written once and configured by the
// window's fields and buttons. Both run the current window's dialog loop; neither closes the
// window: the caller does, on acceptance as on Escape.
namespace reelbase::kit {

// The window of a prompt dialog, opened as window 1: a label at row 2, column 2; a single-line
// box from row 1 to row 3 around edit field 1, which stands at row 2 one column inside the box;
// an optional line across the window; and the "OK" button 1 in the default look.
struct PromptLayout {
  Rect inner;
  const char* label = "";
  PrintMode labelMode = PrintMode::Cut;
  int boxLeft = 0;
  int boxRight = 0;
  int visibleWidth = 0;
  int maxLength = 0;
  int lineRow = 0;  // 0: no line
  int okRow = 0;
  int okColumn = 0;
  const char* initialText = "";
  Colours fieldColours{0, 0};  // 0 on 0: the window's frame colours
  FrameStyle style = FrameStyle::Single;
  const char* title = "";
};

void openPrompt(Kit& kit, const PromptLayout& layout);

// A prompt: edit field 1 and the "OK" button 1. The focus starts in the field; Tab and
// Shift-Tab move it between field and button; Enter or a click on OK accepts, and so does the
// space bar on OK; a click in the field gives it the focus. Returns false on Escape.
bool runPrompt(Kit& kit);

// A form: edit fields 1 to `fieldCount` and the "OK" button 1. A field number k (starting at 1)
// and an OK flag (starting off): field k is edited while 1 <= k <= fieldCount, otherwise the
// cursor stands on OK when the flag is on and nothing has the focus when it is off. Tab adds 1
// to k and flips the flag, Shift-Tab subtracts 1 and flips it; a click in any field sets k to 1
// and the flag off. Enter or a click on OK accepts; space accepts while the flag is on.
// F6 calls `onLookUp` when given, the focus staying where it was. Returns false on Escape.
bool runForm(Kit& kit, int fieldCount, const std::function<void()>& onLookUp = {});

}  // namespace reelbase::kit
