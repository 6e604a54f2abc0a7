#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace reelbase::platform {

// What a key press or mouse action delivers to the program.
enum class Key : std::uint8_t {
  None,       // nothing (no input)
  Character,  // a character, printable or control (Ctrl-X is the character 24)
  Enter,
  Tab,
  BackTab,  // Shift-Tab
  Escape,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  CtrlEnd,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,  // stands for Alt pressed and released alone
  Alt,  // Alt with a letter: `ch` holds the letter in capitals
  MousePress,
  MouseRelease,
  WheelUp,  // the mouse wheel turned one notch, at a row and column
  WheelDown,
};

// One input event: a small comparable value with named constructors and a readable print form.
struct Event {
  Key key = Key::None;
  char32_t ch = 0;  // Character and Alt
  int row = 0;      // mouse events: screen row and column, counted from 1
  int column = 0;

  static Event of(Key key) { return Event{key}; }
  static Event text(char32_t ch) { return Event{Key::Character, ch}; }
  static Event ctrl(char letter) { return text(static_cast<char32_t>(letter & 0x1F)); }
  static Event alt(char letter);
  static Event press(int row, int column) { return Event{Key::MousePress, 0, row, column}; }
  static Event release(int row, int column) { return Event{Key::MouseRelease, 0, row, column}; }
  static Event wheel(bool up, int row, int column) {
    return Event{up ? Key::WheelUp : Key::WheelDown, 0, row, column};
  }

  // A press or release of the mouse button (the wheel is no button).
  bool isMouse() const { return key == Key::MousePress || key == Key::MouseRelease; }
  bool isWheel() const { return key == Key::WheelUp || key == Key::WheelDown; }
  bool is(Key k) const { return key == k; }
  bool isChar(char32_t c) const { return key == Key::Character && ch == c; }

  friend bool operator==(const Event&, const Event&) = default;
};

std::string describe(const Event& event);
std::ostream& operator<<(std::ostream& out, const Event& event);

}  // namespace reelbase::platform
