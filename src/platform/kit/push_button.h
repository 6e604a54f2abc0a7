#pragma once

#include <optional>

#include "platform/kit/window_parts.h"
#include "platform/terminal/event.h"
#include "platform/terminal/terminal.h"

namespace reelbase::kit::detail {

// "< text >" at the button's place: normal in the window's text colours, default with the
// angle brackets in the highlight colour, pressed with the text colours swapped.
void drawButton(platform::Screen& screen, const Window& window, const Button& button);
// The button whose cells hold the absolute position, or 0.
int buttonAt(const Window& window, int row, int column);
// Where the cursor stands while a button has the focus: on the first letter of its text.
platform::Cursor buttonCursor(const Window& window, int handle);

// Follows a mouse press on a push button until the release: the button shows pressed while
// the mouse button is held, and a release over the same button is a click.
class ButtonPress {
 public:
  // Takes a mouse event; returns the clicked button's handle on a release over the button
  // that was pressed. Other events are left alone (returns nothing).
  std::optional<int> follow(const platform::Event& event, platform::Screen& screen, Window& window);
  // Gives the pressed button its look back (when the loop ends before the release).
  void cancel(platform::Screen& screen, Window& window);

 private:
  int pressed_ = 0;
  ButtonLook lookBefore_ = ButtonLook::Normal;
};

}  // namespace reelbase::kit::detail
