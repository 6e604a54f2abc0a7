/*
 * Checks the decoder that turns raw curses input into events: named keys, characters, and mouse or
 * wheel reports. The only state carried from one input to the next is a held Escape. It becomes
 * Alt with a following letter, and a plain Escape otherwise or on flush. Mouse and wheel positions
 * arrive counted from 0 and leave counted from 1. Those past the screen's rows or 80 columns are
 * dropped, and the row limit follows setRows.
 */
#include "platform/curses/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace reelbase::platform {
namespace {

using Raw = RawInput;

// Short forms for a raw character and a raw named key, keeping the case table readable.
RawInput ch(char32_t c) {
  return Raw::character(c);
}
RawInput key(std::string_view name) {
  return Raw::key(name);
}

struct DecodeCase {
  const char* what;
  std::vector<RawInput> inputs;
  std::vector<Event> expected;
};

// The ESC character code.
const char32_t Esc = 27;

TEST(KeyDecoder, DecodesInputBurstsIntoEvents) {
  // Named keys the decoder does not know, an empty name included, produce nothing. 127 and 8 both
  // give Backspace, while other control codes such as 24 stay Ctrl events. After Escape only a
  // letter makes Alt. A digit, a control code, Enter, a known key or a mouse press comes out after
  // a separate Escape, and an unknown key leaves the Escape alone.
  const std::vector<DecodeCase> cases = {
      {"function keys",
       {key("KEY_F(1)"), key("KEY_F(4)"), key("KEY_F(10)")},
       {Event::of(Key::F1), Event::of(Key::F4), Event::of(Key::F10)}},
      {"cursor keys",
       {key("KEY_UP"), key("KEY_DOWN"), key("KEY_LEFT"), key("KEY_RIGHT")},
       {Event::of(Key::Up), Event::of(Key::Down), Event::of(Key::Left), Event::of(Key::Right)}},
      {"editing keys",
       {key("KEY_HOME"), key("KEY_END"), key("KEY_PPAGE"), key("KEY_NPAGE"), key("KEY_IC"),
        key("KEY_DC")},
       {Event::of(Key::Home), Event::of(Key::End), Event::of(Key::PageUp), Event::of(Key::PageDown),
        Event::of(Key::Insert), Event::of(Key::Delete)}},
      {"keypad corners",
       {key("KEY_A1"), key("KEY_A3"), key("KEY_C1"), key("KEY_C3")},
       {Event::of(Key::Home), Event::of(Key::PageUp), Event::of(Key::End),
        Event::of(Key::PageDown)}},
      {"Ctrl-End by its extended name", {key("kEND5")}, {Event::of(Key::CtrlEnd)}},
      {"Shift-Tab", {key("KEY_BTAB")}, {Event::of(Key::BackTab)}},
      {"Tab", {ch(9)}, {Event::of(Key::Tab)}},
      {"Backspace variants",
       {key("KEY_BACKSPACE"), ch(127), ch(8)},
       {Event::of(Key::Backspace), Event::of(Key::Backspace), Event::of(Key::Backspace)}},
      {"Enter variants",
       {ch(10), ch(13), key("KEY_ENTER")},
       {Event::of(Key::Enter), Event::of(Key::Enter), Event::of(Key::Enter)}},
      {"control characters stay characters",
       {ch(24), ch(3), ch(1)},
       {Event::ctrl('X'), Event::ctrl('C'), Event::ctrl('A')}},
      {"printable characters",
       {ch(U'a'), ch(U' '), ch(U'é'), ch(U'»')},
       {Event::text(U'a'), Event::text(U' '), Event::text(U'é'), Event::text(U'»')}},
      {"keys the program does not read", {key("KEY_F(11)"), key("kUP5"), key("")}, {}},
      {"Escape alone", {ch(Esc)}, {Event::of(Key::Escape)}},
      {"Escape with a letter is Alt",
       {ch(Esc), ch(U'm'), ch(Esc), ch(U'F')},
       {Event::alt('M'), Event::alt('F')}},
      {"two Escapes", {ch(Esc), ch(Esc)}, {Event::of(Key::Escape), Event::of(Key::Escape)}},
      {"Escape then Alt", {ch(Esc), ch(Esc), ch(U'x')}, {Event::of(Key::Escape), Event::alt('X')}},
      {"Escape with a digit is not Alt",
       {ch(Esc), ch(U'1')},
       {Event::of(Key::Escape), Event::text(U'1')}},
      {"Escape with a control character",
       {ch(Esc), ch(24)},
       {Event::of(Key::Escape), Event::ctrl('X')}},
      {"Escape with Enter", {ch(Esc), ch(13)}, {Event::of(Key::Escape), Event::of(Key::Enter)}},
      {"Escape with a function key",
       {ch(Esc), key("KEY_F(1)")},
       {Event::of(Key::Escape), Event::of(Key::F1)}},
      {"Escape with an unknown key", {ch(Esc), key("KEY_F(12)")}, {Event::of(Key::Escape)}},
      {"mouse press and release, counted from 1",
       {Raw::mouse(true, 0, 0), Raw::mouse(false, 24, 79)},
       {Event::press(1, 1), Event::release(25, 80)}},
      {"mouse outside the 80 x 25 buffer",
       {Raw::mouse(true, 25, 0), Raw::mouse(true, 0, 80), Raw::mouse(false, -1, 3)},
       {}},
      {"Escape with a mouse press",
       {ch(Esc), Raw::mouse(true, 4, 9)},
       {Event::of(Key::Escape), Event::press(5, 10)}},
      {"the wheel turned up and down, counted from 1",
       {Raw::wheel(true, 6, 2), Raw::wheel(false, 24, 79)},
       {Event::wheel(true, 7, 3), Event::wheel(false, 25, 80)}},
      {"the wheel outside the buffer", {Raw::wheel(true, 25, 0), Raw::wheel(false, 3, -1)}, {}},
  };
  // Each burst is decoded on its own, so an Escape left at its end still comes out, as in the case
  // of Escape alone.
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeInputs(c.inputs), c.expected);
  }
}

// feed() returns nothing while it holds an Escape, and the next character settles it. flush()
// releases the Escape alone, after which a second flush gives nothing and 'q' is plain text again.
TEST(KeyDecoder, HoldsEscapeUntilTheNextInputOrFlush) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed(ch(Esc)).empty());
  EXPECT_TRUE(decoder.holdsEscape());
  EXPECT_EQ(decoder.feed(ch(U'q')), std::vector<Event>{Event::alt('Q')});
  EXPECT_FALSE(decoder.holdsEscape());

  EXPECT_TRUE(decoder.feed(ch(Esc)).empty());
  EXPECT_EQ(decoder.flush(), std::vector<Event>{Event::of(Key::Escape)});
  EXPECT_FALSE(decoder.holdsEscape());
  EXPECT_TRUE(decoder.flush().empty());
  EXPECT_EQ(decoder.feed(ch(U'q')), std::vector<Event>{Event::text(U'q')});
}

// While the screen is lengthened for a taller terminal, the mouse reaches its rows below the 25.
TEST(KeyDecoder, MouseReachesTheRowsOfALengthenedScreen) {
  KeyDecoder decoder;
  // With 29 rows, raw row 28 becomes row 29, while raw row 29 (row 30) is dropped. Going back to
  // 25 rows drops raw row 28 again.
  decoder.setRows(29);
  EXPECT_EQ(decoder.feed(RawInput::mouse(true, 28, 3)), std::vector<Event>{Event::press(29, 4)});
  EXPECT_EQ(decoder.feed(RawInput::wheel(false, 26, 0)),
            std::vector<Event>{Event::wheel(false, 27, 1)});
  EXPECT_TRUE(decoder.feed(RawInput::mouse(true, 29, 3)).empty());
  decoder.setRows(25);
  EXPECT_TRUE(decoder.feed(RawInput::mouse(true, 28, 3)).empty());
}

}  // namespace
}  // namespace reelbase::platform
