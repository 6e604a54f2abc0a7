#pragma once

#include "platform/kit/window_parts.h"
#include "platform/terminal/event.h"
#include "platform/terminal/terminal.h"

namespace reelbase::kit::detail {

// The colours a field is shown in: 0 on 0 stands for the window's frame colours.
Colours fieldColours(const Window& window, const Field& field);

// Shows the field's text from `offset` on, cut and padded to the visible width.
void drawField(platform::Screen& screen, const Window& window, const Field& field,
               std::size_t offset = 0);

// One edit of a field: the cursor, the sideways scroll and the insert state. It starts with the
// cursor after the last character, scrolled so that the cursor is in the last visible cell,
// and in insert mode. Widths and the maximum length count cells; the cursor steps over a
// character with its combining marks as one. Each typed character leaves the text in NFC.
class FieldEditor {
 public:
  explicit FieldEditor(Field& field);

  // Applies an editing key. Returns false when the key is refused (the caller beeps).
  // Keys that are not editing keys are left alone and return true.
  bool apply(const platform::Event& event);

  std::size_t offset() const { return offset_; }
  platform::Cursor cursor(const Window& window) const;

 private:
  bool type(char32_t ch);
  std::size_t cells(std::size_t from, std::size_t to) const;
  void keepCursorVisible();

  Field& field_;
  std::size_t position_ = 0;  // in code points, always before a whole character
  std::size_t offset_ = 0;    // the first character shown
  bool overwrite_ = false;
};

}  // namespace reelbase::kit::detail
