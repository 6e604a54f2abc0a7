/*
 * Folds Alt letters to capitals and turns an Event into readable text: describe takes the key's
 * name from a table indexed by the Key value, then adds the character or the mouse position where
 * the key carries one.
 */
#include "platform/terminal/event.h"

#include "platform/base/text.h"

namespace reelbase::platform {

Event Event::alt(char letter) {
  // Only a to z change, so Alt+x and Alt+X become the same event.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return Event{Key::Alt, static_cast<char32_t>(letter)};
}

std::string describe(const Event& event) {
  // Must keep Key's order, since the key's value is the index.
  static const char* const names[] = {
      "None",     "Character",  "Enter",        "Tab",     "BackTab",  "Escape", "Backspace",
      "Up",       "Down",       "Left",         "Right",   "Home",     "End",    "PageUp",
      "PageDown", "Insert",     "Delete",       "CtrlEnd", "F1",       "F2",     "F3",
      "F4",       "F5",         "F6",           "F7",      "F8",       "F9",     "F10",
      "Alt",      "MousePress", "MouseRelease", "WheelUp", "WheelDown"};
  std::string name = names[static_cast<int>(event.key)];
  switch (event.key) {
    case Key::Character:
      // Ctrl-X is 24, and '@' + 24 is 'X', giving "Ctrl-X".
      if (event.ch < 32) return "Ctrl-" + std::string(1, static_cast<char>('@' + event.ch));
      return "'" + encodeUtf8(event.ch) + "'";
    case Key::Alt:
      return "Alt+" + encodeUtf8(event.ch);
    case Key::MousePress:
    case Key::MouseRelease:
    case Key::WheelUp:
    case Key::WheelDown:
      return name + "(" + std::to_string(event.row) + "," + std::to_string(event.column) + ")";
    default:
      return name;
  }
}

std::ostream& operator<<(std::ostream& out, const Event& event) {
  return out << describe(event);
}

}  // namespace reelbase::platform
