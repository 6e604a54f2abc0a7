#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/event.h"

namespace reelbase::platform {

// One unit of input as curses delivers it, in plain values so that decoding can be tested
// without a terminal: a character, a key code given by its curses name ("KEY_F(1)", "kEND5"),
// a report of the left mouse button or of the mouse wheel with its 0-based position on the
// program's screen.
struct RawInput {
  enum class Kind { Character, KeyCode, Mouse, Wheel };

  Kind kind = Kind::Character;
  char32_t ch = 0;
  std::string keyName;
  bool pressed = false;  // Mouse: pressed, else released; Wheel: turned up, else down
  int y = 0;
  int x = 0;

  static RawInput character(char32_t ch) { return {Kind::Character, ch, {}, false, 0, 0}; }
  static RawInput key(std::string_view name) {
    return {Kind::KeyCode, 0, std::string(name), false, 0, 0};
  }
  static RawInput mouse(bool pressed, int y, int x) { return {Kind::Mouse, 0, {}, pressed, y, x}; }
  static RawInput wheel(bool up, int y, int x) { return {Kind::Wheel, 0, {}, up, y, x}; }
};

// Turns raw input into events. An Escape is held until the next input shows whether it stands
// alone or starts Alt+letter (the terminal sends Alt+M as Escape followed by 'm').
class KeyDecoder {
 public:
  std::vector<Event> feed(const RawInput& input);
  // No further input is waiting: a held Escape is a key of its own.
  std::vector<Event> flush();
  bool holdsEscape() const { return escapeHeld_; }
  // The rows of the screen shown (more than 25 while a window uses a taller terminal): mouse
  // input below them touches nothing.
  void setRows(int rows) { rows_ = rows; }

 private:
  std::vector<Event> decode(const RawInput& input) const;
  bool onScreen(int row, int column) const;
  bool escapeHeld_ = false;
  int rows_ = 25;
};

// Decodes a burst of input that arrived together (fed in order, then flushed).
std::vector<Event> decodeInputs(std::span<const RawInput> inputs);

}  // namespace reelbase::platform
