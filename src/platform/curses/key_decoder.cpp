/*
 * Turns curses input, given as plain RawInput values, into program events. Characters and named
 * key codes become keys or text, and mouse and wheel reports become 1-based presses, releases and
 * turns on the program's screen. KeyDecoder::feed keeps one piece of state, a held Escape, which
 * the next input resolves into Alt+letter or a separate Escape key, and flush resolves it when
 * nothing follows. decode does the stateless mapping for all other input.
 */
#include "platform/curses/key_decoder.h"

#include <optional>

#include "platform/screen/screen.h"

namespace reelbase::platform {
namespace {

constexpr char32_t EscapeChar = 27;

struct NamedKey {
  std::string_view name;
  Key key;
};

// Curses names of the key codes the program reads; other key codes are ignored. The keypad's
// corner keys stand for the keys printed on them.
constexpr NamedKey keyCodes[] = {
    {"KEY_F(1)", Key::F1},     {"KEY_F(2)", Key::F2},      {"KEY_F(3)", Key::F3},
    {"KEY_F(4)", Key::F4},     {"KEY_F(5)", Key::F5},      {"KEY_F(6)", Key::F6},
    {"KEY_F(7)", Key::F7},     {"KEY_F(8)", Key::F8},      {"KEY_F(9)", Key::F9},
    {"KEY_F(10)", Key::F10},   {"KEY_UP", Key::Up},        {"KEY_DOWN", Key::Down},
    {"KEY_LEFT", Key::Left},   {"KEY_RIGHT", Key::Right},  {"KEY_HOME", Key::Home},
    {"KEY_END", Key::End},     {"KEY_PPAGE", Key::PageUp}, {"KEY_NPAGE", Key::PageDown},
    {"KEY_IC", Key::Insert},   {"KEY_DC", Key::Delete},    {"KEY_BACKSPACE", Key::Backspace},
    {"KEY_ENTER", Key::Enter}, {"KEY_BTAB", Key::BackTab}, {"kEND5", Key::CtrlEnd},
    {"KEY_A1", Key::Home},     {"KEY_C1", Key::End},       {"KEY_A3", Key::PageUp},
    {"KEY_C3", Key::PageDown},
};

// Searches keyCodes in order; a name not in the table yields nothing, so decode drops that key
// code. Several names may give one key, as KEY_A1 and KEY_HOME both give Home.
std::optional<Key> keyNamed(std::string_view name) {
  for (const NamedKey& entry : keyCodes) {
    if (entry.name == name) return entry.key;
  }
  return std::nullopt;
}

// Both 8 and 127 give Backspace, and both 10 and 13 give Enter; any other character, other control
// characters included, becomes text.
Event characterEvent(char32_t ch) {
  switch (ch) {
    case 8:
    case 127:
      return Event::of(Key::Backspace);
    case 9:
      return Event::of(Key::Tab);
    case 10:
    case 13:
      return Event::of(Key::Enter);
    case EscapeChar:
      return Event::of(Key::Escape);
    default:
      return Event::text(ch);
  }
}

bool isAsciiLetter(char32_t ch) {
  return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
}

}  // namespace

std::vector<Event> KeyDecoder::feed(const RawInput& input) {
  const bool isCharacter = input.kind == RawInput::Kind::Character;
  if (escapeHeld_) {
    escapeHeld_ = false;
    // Escape then 'm' gives Alt+m. Anything else makes the Escape a key of its own, and the input
    // is fed again rather than decoded, so a second Escape is held in turn: Escape, Escape, 'x'
    // gives Escape then Alt+x.
    if (isCharacter && isAsciiLetter(input.ch)) return {Event::alt(static_cast<char>(input.ch))};
    std::vector<Event> events{Event::of(Key::Escape)};
    for (const Event& event : feed(input)) events.push_back(event);
    return events;
  }
  if (isCharacter && input.ch == EscapeChar) {
    escapeHeld_ = true;
    return {};
  }
  return decode(input);
}

std::vector<Event> KeyDecoder::flush() {
  if (!escapeHeld_) return {};
  escapeHeld_ = false;
  return {Event::of(Key::Escape)};
}

bool KeyDecoder::onScreen(int row, int column) const {
  return row >= 1 && row <= rows_ && column >= 1 && column <= Screen::Columns;
}

std::vector<Event> KeyDecoder::decode(const RawInput& input) const {
  switch (input.kind) {
    case RawInput::Kind::Character:
      return {characterEvent(input.ch)};
    case RawInput::Kind::KeyCode:
      if (auto key = keyNamed(input.keyName)) return {Event::of(*key)};
      return {};
    case RawInput::Kind::Mouse: {
      // Curses positions are 0-based and the screen's are 1-based, so y 0, x 0 is row 1, column 1;
      // with rows_ at 25, y 25 becomes row 26 and is dropped.
      const int row = input.y + 1, column = input.x + 1;
      // Clicks beside or below the program's screen touch nothing of it.
      if (!onScreen(row, column)) return {};
      return {input.pressed ? Event::press(row, column) : Event::release(row, column)};
    }
    case RawInput::Kind::Wheel: {
      const int row = input.y + 1, column = input.x + 1;
      if (!onScreen(row, column)) return {};
      return {Event::wheel(input.pressed, row, column)};
    }
  }
  return {};
}

std::vector<Event> decodeInputs(std::span<const RawInput> inputs) {
  // A fresh decoder per burst, so an Escape held at the end of one burst is flushed as a key and
  // never joins the next.
  KeyDecoder decoder;
  std::vector<Event> events;
  for (const RawInput& input : inputs) {
    for (const Event& event : decoder.feed(input)) events.push_back(event);
  }
  for (const Event& event : decoder.flush()) events.push_back(event);
  return events;
}

}  // namespace reelbase::platform
