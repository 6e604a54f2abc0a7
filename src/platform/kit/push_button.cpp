/*
 * Draws the push buttons a window holds by handle and follows a mouse press on them until its
 * release. Button places are relative to the window and made absolute by it; a button covers its
 * text plus four cells for "< " and " >". ButtonPress keeps the pressed handle and its earlier
 * look, so a release elsewhere or a cancel puts that look back; handle 0 means nothing is pressed.
 */
#include "platform/kit/push_button.h"

namespace reelbase::kit::detail {

namespace {

int widthOf(const Button& button) {
  // Counts characters, one cell each, matching the "< " and " >" drawn around the text.
  return static_cast<int>(button.text.size()) + 4;
}

void restyle(platform::Screen& screen, Window& window, int handle, ButtonLook look) {
  auto found = window.buttons.find(handle);
  if (found == window.buttons.end()) return;
  found->second.look = look;
  drawButton(screen, window, found->second);
}

}  // namespace

void drawButton(platform::Screen& screen, const Window& window, const Button& button) {
  const Colours& text = window.spec.text;
  // Pressed swaps the text colours; the other looks keep them.
  Colours body = button.look == ButtonLook::Pressed ? Colours{text.bg, text.fg} : text;
  int bracketFg = button.look == ButtonLook::Default ? window.spec.highlight : body.fg;
  std::u32string shown = U"< " + button.text + U" >";
  int row = window.absoluteRow(button.row);
  int column = window.absoluteColumn(button.column);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Only the outer angle brackets take the highlight in the default look.
    bool bracket = i == 0 || i + 1 == shown.size();
    put(screen, row, column + static_cast<int>(i), shown[i], bracket ? bracketFg : body.fg,
        body.bg);
  }
}

// The first button in the map's order that covers the cell wins; 0 stands for none, so handles
// start at 1.
int buttonAt(const Window& window, int row, int column) {
  for (const auto& [handle, button] : window.buttons) {
    int left = window.absoluteColumn(button.column);
    if (row == window.absoluteRow(button.row) && column >= left &&
        column < left + widthOf(button)) {
      return handle;
    }
  }
  return 0;
}

platform::Cursor buttonCursor(const Window& window, int handle) {
  auto found = window.buttons.find(handle);
  if (found == window.buttons.end()) return platform::Cursor{};
  const Button& button = found->second;
  // Two columns past the button's start, after "< ".
  return platform::Cursor{window.absoluteRow(button.row), window.absoluteColumn(button.column) + 2,
                          platform::CursorShape::Underline};
}

std::optional<int> ButtonPress::follow(const platform::Event& event, platform::Screen& screen,
                                       Window& window) {
  if (event.is(platform::Key::MousePress)) {
    // A new press first gives any earlier pressed button its look back.
    cancel(screen, window);
    int handle = buttonAt(window, event.row, event.column);
    if (handle == 0) return std::nullopt;
    pressed_ = handle;
    lookBefore_ = window.buttons.at(handle).look;
    restyle(screen, window, handle, ButtonLook::Pressed);
    return std::nullopt;
  }
  // A release with no press before it, and any other event, change nothing.
  if (!event.is(platform::Key::MouseRelease) || pressed_ == 0) return std::nullopt;
  int pressed = pressed_;
  // The handle is kept first because cancel resets pressed_; the button gets its look back whether
  // or not the release counts as a click.
  cancel(screen, window);
  if (buttonAt(window, event.row, event.column) == pressed) return pressed;
  return std::nullopt;
}

void ButtonPress::cancel(platform::Screen& screen, Window& window) {
  // restyle skips a handle no longer in the window.
  if (pressed_ != 0) restyle(screen, window, pressed_, lookBefore_);
  pressed_ = 0;
}

}  // namespace reelbase::kit::detail
