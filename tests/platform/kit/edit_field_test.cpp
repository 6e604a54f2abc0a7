/*
 * Tests editing one field inside Kit's dialog loop. Each test opens field 1 in window 1, queues
 * keys on the scripted terminal and ends the edit with Enter. It then checks the field's text, the
 * beeps the terminal counted, the cells drawn at each wait and the cursor. The field's cells start
 * at screen row 6, column 12, and the terminal's waits() snapshots let a test follow the drawing
 * key by key. The second namespace block covers wide characters, combining marks and sideways
 * scrolling by cells.
 */
#include <vector>

#include "kit_fixture.h"

namespace reelbase::kit::testing {
namespace {

using platform::CursorShape;
using platform::Event;
using platform::Key;

// Window 1 with its inner rectangle at rows 5-9, columns 10-49; field 1 at inner row 2,
// column 3, so its first cell is screen row 6, column 12.
class EditFieldTest : public KitTest {
 protected:
  void SetUp() override {
    WindowSpec spec;
    spec.inner = {5, 10, 9, 49};
    ASSERT_TRUE(kit.openWindow(1, spec));
  }
  void openField(const std::string& text, int visible, int maxLength) {
    // Reopening field 1 replaces its text, width and maximum, so one test can run many cases in
    // turn.
    kit.openField(1, text, 2, 3, Colours{0, 0}, visible, maxLength);
  }
  // Runs one edit of field 1 with the keys, ended by Enter.
  void edit(const std::vector<Event>& keys) {
    for (const auto& key : keys) terminal.push(key);
    terminal.push(Event::of(Key::Enter));
    // A failed ASSERT here leaves only this helper, not the test that called it, so the test goes
    // on to its checks.
    ASSERT_EQ(kit.runDialog(0, 1), DialogEvent::Enter);
  }
  std::string cells(const platform::Screen& screen, int width) const {
    // The region runs from column 12 through 11 + width, so exactly width cells are read.
    return region(screen, 6, 12, 6, 11 + width);
  }
};

Event key(Key k) {
  return Event::of(k);
}
Event ch(char32_t c) {
  return Event::text(c);
}

TEST_F(EditFieldTest, KeysEditTheText) {
  struct Case {
    const char* what;
    std::string start;
    int maxLength;
    std::vector<Event> keys;
    std::string text;
    int beeps;
  };
  // beeps counts only the keys the field refused. For example, with maximum 4, "abc" takes 'd',
  // then refuses 'e' and the 'x' typed after Home, giving 2 beeps. In overwrite mode, "ab" with
  // maximum 3 takes 'c' at the end and refuses 'd'.
  const Case cases[] = {
      {"typing appends", "ab", 10, {ch('c'), ch('d')}, "abcd", 0},
      {"insert at the cursor", "ad", 10, {key(Key::Left), ch('b'), ch('c')}, "abcd", 0},
      {"insert beeps at the maximum",
       "abc",
       4,
       {ch('d'), ch('e'), key(Key::Home), ch('x')},
       "abcd",
       2},
      {"overwrite replaces",
       "abcd",
       4,
       {key(Key::Insert), key(Key::Home), ch('X'), ch('Y')},
       "XYcd",
       0},
      {"overwrite appends while shorter", "ab", 3, {key(Key::Insert), ch('c'), ch('d')}, "abc", 1},
      {"Insert switches back",
       "ab",
       5,
       {key(Key::Insert), key(Key::Home), ch('X'), key(Key::Insert), ch('Y')},
       "XYb",
       0},
      {"Delete at the cursor", "abcd", 10, {key(Key::Home), key(Key::Delete)}, "bcd", 0},
      {"Delete at the end does nothing", "abcd", 10, {key(Key::Delete)}, "abcd", 0},
      {"Backspace before the cursor", "abcd", 10, {key(Key::Left), key(Key::Backspace)}, "abd", 0},
      {"Backspace at the start does nothing",
       "ab",
       10,
       {key(Key::Home), key(Key::Backspace)},
       "ab",
       0},
      {"Ctrl-End deletes to the end",
       "abcdef",
       10,
       {key(Key::Home), key(Key::Right), key(Key::Right), key(Key::CtrlEnd)},
       "ab",
       0},
      {"Home and End", "bc", 10, {key(Key::Home), ch('a'), key(Key::End), ch('d')}, "abcd", 0},
      {"Right stops at the end", "ab", 10, {key(Key::Right), ch('c')}, "abc", 0},
      {"Left stops at the start", "b", 10, {key(Key::Left), key(Key::Left), ch('a')}, "ab", 0},
      {"one-cell characters from Latin-1 and beyond",
       "",
       10,
       {ch(U'é'), ch(U'ÿ'), ch(U'Ā'), ch(U'€')},
       "éÿĀ€",
       0},
      {"controls, separators, unassigned, surrogates, invisible formats and a first mark beep",
       "",
       10,
       {ch(24), ch(0x85), ch(0x2028), ch(0x0378), ch(0xD800), ch(0x110000), ch(0x200B), ch(0x202E),
        ch(0x0301)},
       "",
       9},
      {"other special keys are ignored",
       "ab",
       10,
       {key(Key::F1), key(Key::PageUp), Event::alt('x'), ch('c')},
       "abc",
       0},
      {"a first text longer than the maximum is cut", "abcdef", 4, {}, "abcd", 0},
  };
  for (const auto& c : cases) {
    // The terminal counts beeps across all cases, so each case checks only the difference.
    int beeps = terminal.beeps();
    // Width 11 is wider than any case's text, so no case scrolls.
    openField(c.start, 11, c.maxLength);
    edit(c.keys);
    EXPECT_EQ(kit.fieldText(1), c.text) << c.what;
    EXPECT_EQ(terminal.beeps() - beeps, c.beeps) << c.what;
  }
}

TEST_F(EditFieldTest, FieldShowsItsTextPaddedInItsColours) {
  // Field 1 shows 5 of its 8 characters in its own colours 14 on 1, and the window's colours
  // resume at column 17; field 2 pads "xy" with blanks to its 4 cells.
  kit.openField(1, "abcdefgh", 2, 3, Colours{14, 1}, 5, 10);
  kit.openField(2, "xy", 3, 3, Colours{0, 0}, 4, 10);
  EXPECT_EQ(cells(kit.screen(), 6), "abcde ");  // 5 cells of the field, then the window
  EXPECT_TRUE(hasColours(kit.screen().at(6, 16), 14, 1));
  EXPECT_TRUE(hasColours(kit.screen().at(6, 17), 0, 7));
  EXPECT_EQ(region(kit.screen(), 7, 12, 7, 15), "xy  ");
  EXPECT_TRUE(hasColours(kit.screen().at(7, 15), 0, 7));  // 0 on 0: the frame colours
}

TEST_F(EditFieldTest, CursorStartsAfterTheLastCharacterInInsertMode) {
  openField("abc", 6, 5);
  terminal.push({key(Key::Insert), key(Key::Enter)});
  kit.runDialog(0, 1);
  // Insert has switched to overwrite, which shows as a block cursor at column 15, just after "abc"
  // (12 + 3).
  EXPECT_EQ(terminal.cursor(), (platform::Cursor{6, 15, CursorShape::Block}));
  // The next edit starts again in insert mode, after the last character.
  terminal.push({key(Key::Home), key(Key::Enter)});
  kit.runDialog(0, 1);
  EXPECT_EQ(terminal.cursor(), (platform::Cursor{6, 12, CursorShape::Underline}));
  // The third snapshot, the first wait of the second edit, must match the very first one, so
  // nothing from the previous edit carries over.
  EXPECT_EQ(terminal.waits().at(2), terminal.waits().at(0));
}

TEST_F(EditFieldTest, LongTextScrollsSideways) {
  openField("abcdefgh", 5, 10);
  EXPECT_EQ(cells(kit.screen(), 5), "abcde");
  std::size_t first = terminal.waits().size();
  // There are thirteen keys, so thirteen waits: one before each key, the last before Enter.
  terminal.push({key(Key::Home), key(Key::End), ch('i'), key(Key::Left), key(Key::Left),
                 key(Key::Left), key(Key::Left), key(Key::Left), key(Key::Backspace), key(Key::End),
                 key(Key::Backspace), key(Key::Backspace), key(Key::Enter)});
  kit.runDialog(0, 1);
  // The cursor starts in the last visible cell; Home shows the start; typing at the end
  // scrolls on; moving left past the first visible cell scrolls back; deleting at the end
  // brings hidden characters into view again.
  const char* const seen[] = {
      "efgh ", "abcde", "efgh ", "fghi ", "fghi ", "fghi ", "fghi ",
      "fghi ", "efghi", "efghi", "fghi ", "efgh ", "cefg ",
  };
  const auto& waits = terminal.waits();
  ASSERT_EQ(waits.size() - first, std::size(seen));
  for (std::size_t i = 0; i < std::size(seen); ++i) {
    EXPECT_EQ(cells(waits[first + i], 5), seen[i]) << "wait " << i;
  }
  // After End and 'i' the text is "abcdefghi" with the cursor at its end. Five Lefts put the
  // cursor before 'e', and Backspace removes 'd'. Then End and two Backspaces remove 'h' and 'i',
  // leaving "abcefg".
  EXPECT_EQ(kit.fieldText(1), "abcefg");
  // After the edit the field shows its text from the start.
  EXPECT_EQ(cells(kit.screen(), 5), "abcef");
}

TEST_F(EditFieldTest, CursorColumnFollowsTheScroll) {
  openField("abcdefgh", 5, 10);
  // Eight characters in five cells show "efgh " with the cursor after 'h'; Left puts it on 'h',
  // the fourth cell, column 15.
  terminal.push({key(Key::Left), key(Key::Enter)});
  kit.runDialog(0, 1);
  EXPECT_EQ(terminal.cursor().column, 15);
  // Home brings the view back to the start, and Right puts the cursor on 'b', column 13.
  terminal.push({key(Key::Home), key(Key::Right), key(Key::Enter)});
  kit.runDialog(0, 1);
  EXPECT_EQ(terminal.cursor().column, 13);
}

}  // namespace
}  // namespace reelbase::kit::testing

namespace reelbase::kit::testing {
namespace {

// Wide characters take two cells and a combining mark joins the character before it: the
// cursor, deleting, inserting and the maximum length all go by whole characters and cells.
TEST_F(EditFieldTest, WideCharactersAndMarksAreWholeCharacters) {
  struct Case {
    const char* what;
    std::string start;
    int maxLength;
    std::vector<Event> keys;
    std::string text;
    int beeps;
    std::string shown;  // the field's 11 cells while the keys were typed
    // The screen column the cursor is left at, counted in cells from column 12; for example, two
    // wide characters take four cells, giving 16.
    int cursorColumn;
  };
  // The maximum counts cells, not characters. "abcdefghi" has 9 of 10 cells, so a wide character
  // is refused and 'j' still fits, and "卧虎藏" with maximum 5 keeps only the first two, because the
  // third would need cells 5 and 6. A mark takes no cell and is stored composed with the character
  // before it, so "Ame" plus U+0301 becomes "Amé".
  const Case cases[] = {
      {"wide characters take two cells each",
       "",
       10,
       {ch(U'卧'), ch(U'虎')},
       "卧虎",
       0,
       "卧虎       ",
       16},
      {"an emoji is wide too", "LEON ", 10, {ch(0x1F3AC)}, "LEON 🎬", 0, "LEON 🎬    ", 19},
      {"a mark joins the character before it, composed",
       "Ame",
       10,
       {ch(0x0301), ch('l'), ch('i'), ch('e')},
       "Amélie",
       0,
       "Amélie     ",
       18},
      {"several marks stay on one character",
       "x",
       10,
       {ch(U'e'), ch(0x0301), ch(0x0302)},
       "xé\u0302",
       0,
       "xé\u0302         ",
       14},
      {"a wide character beeps when one cell is left",
       "abcdefghi",
       10,
       {ch(U'卧'), ch('j')},
       "abcdefghij",
       1,
       "abcdefghij ",
       22},
      {"Right steps over a wide character",
       "a卧b",
       10,
       {key(Key::Home), key(Key::Right), key(Key::Right), ch('x')},
       "a卧xb",
       0,
       "a卧xb      ",
       16},
      {"Left steps over a character with its marks; the text is composed",
       "xe\u0301\u0302",
       10,
       {key(Key::Left), ch('y')},
       "xyé\u0302",
       0,
       "xyé\u0302        ",
       14},
      {"inserting before a wide character",
       "卧",
       10,
       {key(Key::Home), ch('a')},
       "a卧",
       0,
       "a卧        ",
       13},
      {"Backspace removes a wide character whole",
       "a卧b",
       10,
       {key(Key::Left), key(Key::Backspace)},
       "ab",
       0,
       "ab         ",
       13},
      {"Delete removes a character with its marks",
       "xe\u0301\u0302y",
       10,
       {key(Key::Home), key(Key::Right), key(Key::Delete)},
       "xy",
       0,
       "xy         ",
       13},
      {"overwriting a narrow character with a wide one",
       "abc",
       10,
       {key(Key::Insert), key(Key::Home), ch(U'卧')},
       "卧bc",
       0,
       "卧bc       ",
       14},
      {"overwriting a wide character with a narrow one",
       "卧虎",
       10,
       {key(Key::Insert), key(Key::Home), ch('x')},
       "x虎",
       0,
       "x虎        ",
       13},
      {"overwriting that would pass the maximum beeps",
       "abcd",
       4,
       {key(Key::Insert), key(Key::Home), ch(U'卧')},
       "abcd",
       1,
       "abcd       ",
       12},
      {"a mark in overwrite mode joins the character before",
       "ae",
       10,
       {key(Key::Insert), key(Key::Home), key(Key::Right), ch(0x0301)},
       "áe",
       0,
       "áe         ",
       13},
      {"a first text wider than the maximum is cut whole",
       "卧虎藏",
       5,
       {},
       "卧虎",
       0,
       "卧虎       ",
       16},
  };
  for (const auto& c : cases) {
    int beeps = terminal.beeps();
    openField(c.start, 11, c.maxLength);
    edit(c.keys);
    EXPECT_EQ(kit.fieldText(1), c.text) << c.what;
    EXPECT_EQ(terminal.beeps() - beeps, c.beeps) << c.what;
    // The last snapshot is the screen before Enter, so it shows the field once every key has been
    // applied.
    EXPECT_EQ(cells(terminal.waits().back(), 11), c.shown) << c.what;
    EXPECT_EQ(terminal.cursor().column, c.cursorColumn) << c.what;
  }
}

TEST_F(EditFieldTest, WideTextScrollsByWholeCharacters) {
  openField("卧虎藏龙卧虎", 5, 20);
  std::size_t first = terminal.waits().size();
  // The cursor's column at each wait, taken before the key that follows it.
  std::vector<int> cursors;
  for (Key next : {Key::Home, Key::Right, Key::Right, Key::End, Key::Backspace, Key::Enter}) {
    // The action captures by reference and runs when the loop reaches it in the script, before the
    // key queued after it.
    terminal.pushAction([&] { cursors.push_back(terminal.cursor().column); });
    terminal.push(key(next));
  }
  kit.runDialog(0, 1);
  // A wide character the field's right edge would cut shows as a blank; the character under
  // the cursor is always shown whole.
  const struct {
    const char* cells;
    int cursor;
  } seen[] = {
      {"卧虎 ", 16}, {"卧虎 ", 12}, {"卧虎 ", 14}, {"虎藏 ", 14}, {"卧虎 ", 16}, {"龙卧 ", 16},
  };
  const auto& waits = terminal.waits();
  ASSERT_EQ(waits.size() - first, std::size(seen));
  ASSERT_EQ(cursors.size(), std::size(seen));
  for (std::size_t i = 0; i < std::size(seen); ++i) {
    EXPECT_EQ(cells(waits[first + i], 5), seen[i].cells) << "wait " << i;
    EXPECT_EQ(cursors[i], seen[i].cursor) << "wait " << i;
  }
  EXPECT_EQ(kit.fieldText(1), "卧虎藏龙卧");
}

}  // namespace
}  // namespace reelbase::kit::testing
