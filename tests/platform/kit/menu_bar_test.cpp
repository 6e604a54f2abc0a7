/*
 * Checks MenuBar against a scripted terminal. The fixture builds the program's four menus from a
 * table, gives five Movies items keyboard shortcuts and lays the bar out. Each test then queues
 * events, makes one readKey call, and inspects the screens the terminal recorded at each wait
 * along with the choice left behind. The choice is read with takeMenu before takenItem, because
 * takenItem reports what the most recent takeMenu took. Other tests cover colours, shadows,
 * restoring the screen after a menu closes, placing drop-down boxes, and ending the program when
 * the bar is too long.
 */
#include "platform/kit/menu_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/runtime_error.h"
#include "platform/base/text.h"
#include "platform/terminal/scripted_terminal.h"

namespace reelbase::kit {
namespace {

using platform::Event;
using platform::Key;
using platform::Screen;
using platform::ScriptedTerminal;

const Event F10 = Event::of(Key::F10), Enter = Event::of(Key::Enter), Up = Event::of(Key::Up),
            Down = Event::of(Key::Down), Left = Event::of(Key::Left), Right = Event::of(Key::Right),
            Escape = Event::of(Key::Escape);
// Wraps a plain character as a typed-text event, the kind a user pressing a letter key produces.
Event text(char ch) {
  return Event::text(static_cast<char32_t>(ch));
}

// The program's four menus; item 0 is the title.
struct Definition {
  int menu, item;
  const char* text;
  // access is the 1-based position, within text, of the letter that selects the entry by keyboard;
  // 0 marks the separator, which has none. Exit's 2 makes its letter the x of Exit, which is what
  // the tests pressing x rely on.
  int access;
};
// Items become rows of the drop-down from row 3 onward, row 2 + item, so Movies item 5, the "-"
// separator, lands on row 7.
const Definition ProgramMenus[] = {
    {1, 0, "Movies", 1},
    {1, 1, "Add Movie         F1", 1},
    {1, 2, "Edit Movie        F2", 1},
    {1, 3, "Delete Movie      F3", 1},
    {1, 4, "Look at Movies    F4", 1},
    {1, 5, "-", 0},
    {1, 6, "Exit          Ctrl-X", 2},
    {2, 0, "Utilities", 1},
    {2, 1, "Backup", 1},
    {2, 2, "Color", 1},
    {2, 3, "Name", 1},
    {2, 4, "Printer", 1},
    {3, 0, "Reports", 1},
    {3, 1, "Summary", 1},
    {3, 2, "Complete", 1},
    {3, 3, "Type", 1},
    {3, 4, "Alphabetical", 1},
    {4, 0, "Help", 1},
    {4, 1, "Add Movies", 1},
    {4, 2, "Edit Movies", 1},
    {4, 3, "Delete Movies", 1},
    {4, 4, "Look at Movies", 1},
    {4, 5, "Change Colors", 1},
    {4, 6, "Backup Database", 1},
    {4, 7, "Printer Options", 1},
};

using Choice = std::pair<int, int>;
// The pair take() returns when nothing was chosen; menu 0 means no choice.
const Choice None{0, 0};

class MenuBarTest : public ::testing::Test {
 protected:
  // Every test starts from this bar: titles and items in table order, then shortcuts for Movies
  // items 1 to 4 and 6. layout() runs last, after every text is known, as the tests that rebuild
  // the bar also do.
  MenuBarTest() {
    bar.init();
    for (const Definition& d : ProgramMenus) {
      if (d.item == 0) {
        bar.setTitle(d.menu, d.text, d.access);
      } else {
        bar.setItem(d.menu, d.item, d.text, d.access);
      }
    }
    const std::pair<int, Event> shortcuts[] = {{1, Event::of(Key::F1)},
                                               {2, Event::of(Key::F2)},
                                               {3, Event::of(Key::F3)},
                                               {4, Event::of(Key::F4)},
                                               {6, Event::ctrl('X')}};
    for (const auto& [item, key] : shortcuts) bar.setShortcut(1, item, key);
    bar.layout();
  }

  // One readKey over a script that it must use up entirely.
  Event readAll(const std::vector<Event>& script) {
    for (const Event& event : script) terminal.push(event);
    Event last = bar.readKey();
    // Leftover events would mean readKey returned early, for instance before a closing Escape, so
    // the choice checked afterwards would not be the one the whole script produced.
    EXPECT_EQ(terminal.pending(), 0u) << "readKey left events unread";
    return last;
  }

  // Reads the menu before the item, since takenItem reports what the last takeMenu took. takeMenu
  // also clears the pending choice, so one fixture can serve case after case.
  Choice take() {
    int menu = bar.takeMenu();
    return {menu, bar.takenItem()};
  }

  // A patterned background, so that restoring and shadows show.
  void fillBackground() {
    // Colour 7 on 1 and the ░ pattern make every cell the bar touches distinguishable from
    // untouched background.
    for (int row = 1; row <= Screen::Rows; ++row) {
      kit.screen().write(row, 1, std::u32string(Screen::Columns, U'░'), 7, 1);
    }
  }

  ScriptedTerminal terminal;
  Kit kit{terminal};
  MenuBar bar{kit};
};

// Rows top..bottom, columns left..right of a screen, one line each.
std::string region(const Screen& screen, int top, int bottom, int left, int right) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    std::u32string line;
    // Each line ends with a newline, the last included, so expected strings end in \n.
    for (int column = left; column <= right; ++column) line += screen.at(row, column).ch;
    out += platform::encodeUtf8(line) + "\n";
  }
  return out;
}

TEST_F(MenuBarTest, PlacesTitlesAndDropDownBoxes) {
  struct Case {
    int menu;
    int titleColumn;
    Rect box;
    int separatorRow;  // 0 = none
  };
  // Boxes are {top, left, bottom, right}, and title areas are a blank, the text and a blank from
  // column 2. For Movies: the text is at 3, and the frame starts two columns left, at 1. Six items
  // fill rows 3 to 8, so bottom is 9, and the 20-character texts plus a blank each side and the
  // frame give right = 1 + 23 = 24. Movies' area ends at 9, so Utilities' text is at 11.
  const Case cases[] = {
      {1, 3, {2, 1, 9, 24}, 7},
      {2, 11, {2, 9, 7, 19}, 0},
      {3, 22, {2, 20, 7, 35}, 0},
      {4, 31, {2, 29, 10, 47}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    EXPECT_EQ(bar.titleColumn(c.menu), c.titleColumn);
    EXPECT_EQ(bar.dropDownBox(c.menu), c.box);

    // Open the menu, look at what was drawn, leave.
    terminal.push({F10});
    // Right moves across the active bar to menu c.menu before Down opens it. The two Escapes step
    // back to the bar and then leave, so nothing is chosen.
    for (int i = 1; i < c.menu; ++i) terminal.push(Right);
    terminal.push({Down, Escape, Escape});
    bar.readKey();
    const Screen& open = terminal.waits().end()[-2];  // the wait after Down: the open menu
    const Rect& b = c.box;
    EXPECT_EQ(open.at(b.top, b.left).ch, U'┌');
    EXPECT_EQ(open.at(b.bottom, b.right).ch, U'┘');
    for (int row = b.top + 1; row < b.bottom; ++row) {
      char32_t expected = row == c.separatorRow ? U'├' : U'│';
      EXPECT_EQ(open.at(row, b.left).ch, expected) << "row " << row;
    }
    EXPECT_EQ(take(), None);
  }
  // A menu number with no title reports column 0 and an empty box.
  EXPECT_EQ(bar.titleColumn(5), 0);
  EXPECT_EQ(bar.dropDownBox(5), Rect{});
}

TEST_F(MenuBarTest, DrawsTheOpenMenuWithItsShadowOverTheScreen) {
  fillBackground();
  bar.show();
  readAll({Event::alt('M'), Escape});
  // The screen is the one shown while the menu waits for Escape. The shadow covers two columns to
  // the right from row 3 and the row below from column 3, keeping the ░ characters, which is why
  // the right edge still reads ░░░░.
  EXPECT_EQ(region(terminal.waits().back(), 1, 11, 1, 28),
            "  Movies  Utilities  Reports\n"
            "┌──────────────────────┐░░░░\n"
            "│ Add Movie         F1 │░░░░\n"
            "│ Edit Movie        F2 │░░░░\n"
            "│ Delete Movie      F3 │░░░░\n"
            "│ Look at Movies    F4 │░░░░\n"
            "├──────────────────────┤░░░░\n"
            "│ Exit          Ctrl-X │░░░░\n"
            "└──────────────────────┘░░░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
}

TEST_F(MenuBarTest, ColoursOfTheBarAndTheOpenMenu) {
  fillBackground();
  bar.show();
  struct Cell {
    int row, column, fg, bg;
  };
  // Idle, the whole first row, out to column 80, is black (0) on white (7).
  const Cell idle[] = {{1, 1, 0, 7}, {1, 3, 0, 7}, {1, 11, 0, 7}, {1, 80, 0, 7}};
  for (const Cell& c : idle) {
    SCOPED_TRACE(testing::Message() << "idle " << c.row << "," << c.column);
    EXPECT_EQ(kit.screen().at(c.row, c.column).fg, c.fg);
    EXPECT_EQ(kit.screen().at(c.row, c.column).bg, c.bg);
  }

  readAll({F10, Down, Escape, Escape});
  // waits[0] is the idle bar before F10 and waits[1] the active bar, so index 2 is the menu opened
  // by Down.
  const Screen& open = terminal.waits()[2];  // after F10 and Down
  // Selected entries are 15 on 0 with their access letter in 12; other access letters are 4 on 7.
  // The shadow is 8 on 0 at columns 25-26 from row 3 and along row 10 from column 3. Row 2, column
  // 2, column 27 and row 11 keep the background's 7 on 1.
  const Cell inUse[] = {
      {1, 2, 15, 0}, {1, 3, 12, 0}, {1, 4, 15, 0}, {1, 9, 15, 0},   // selected title area
      {1, 10, 0, 7}, {1, 11, 4, 7}, {1, 12, 0, 7},                  // other title
      {3, 2, 15, 0}, {3, 3, 12, 0}, {3, 4, 15, 0}, {3, 23, 15, 0},  // selected item
      {3, 1, 0, 7},  {3, 24, 0, 7}, {4, 3, 4, 7},  {4, 4, 0, 7},    // frame, next item
      {8, 3, 0, 7},  {8, 4, 4, 7},                                  // "Exit", access x
      {3, 25, 8, 0}, {9, 26, 8, 0}, {10, 3, 8, 0}, {10, 26, 8, 0},  // shadow
      {2, 25, 7, 1}, {10, 2, 7, 1}, {3, 27, 7, 1}, {11, 3, 7, 1},   // beside the shadow
  };
  for (const Cell& c : inUse) {
    SCOPED_TRACE(testing::Message() << "open " << c.row << "," << c.column);
    EXPECT_EQ(open.at(c.row, c.column).fg, c.fg);
    EXPECT_EQ(open.at(c.row, c.column).bg, c.bg);
  }
  EXPECT_EQ(open.at(10, 3).ch, U'░');  // the shadow keeps the characters
}

TEST_F(MenuBarTest, KeyboardChoosesOrLeaves) {
  const Event altM = Event::alt('M');
  struct Case {
    const char* name;
    std::vector<Event> script;
    Choice choice;
  };
  // Movies has enabled items 1 to 4 and 6, so from item 1 four Downs reach 6 and a fifth wraps to
  // 1. Help has seven items, which is why Left then Up lands on {4, 7}. Access letters come from
  // each text at its access position, so Reports' Alphabetical answers to a and Help's Printer
  // Options to p.
  const Case cases[] = {
      {"F10 Enter opens the first menu", {F10, Enter, Enter}, {1, 1}},
      {"F10 Down opens the first menu", {F10, Down, Enter}, {1, 1}},
      {"Down skips the separator", {F10, Down, Down, Down, Down, Down, Enter}, {1, 6}},
      {"Down wraps to the top", {F10, Down, Down, Down, Down, Down, Down, Enter}, {1, 1}},
      {"Up wraps to the bottom", {F10, Down, Up, Enter}, {1, 6}},
      {"Up skips the separator", {F10, Down, Up, Up, Enter}, {1, 4}},
      {"Right selects the next title", {F10, Right, Enter, Enter}, {2, 1}},
      {"Left wraps to the last title", {F10, Left, Down, Enter}, {4, 1}},
      {"Right wraps to the first title", {F10, Right, Right, Right, Right, Enter, Enter}, {1, 1}},
      {"Right in an open menu opens the next", {F10, Down, Right, Down, Enter}, {2, 2}},
      {"Left in an open menu opens the previous", {F10, Down, Left, Up, Enter}, {4, 7}},
      {"Alt+M then A", {altM, text('A')}, {1, 1}},
      {"Alt+R then a", {Event::alt('R'), text('a')}, {3, 4}},
      {"access letter in second position", {altM, text('x')}, {1, 6}},
      {"access letters ignore case", {altM, text('X')}, {1, 6}},
      {"an unknown letter is ignored", {altM, text('z'), Down, Enter}, {1, 2}},
      {"a letter after F10 opens its menu", {F10, text('r'), text('a')}, {3, 4}},
      {"capital letter after F10", {F10, text('H'), text('p')}, {4, 7}},
      {"Alt+letter switches menus", {Event::alt('U'), Event::alt('H'), Enter}, {4, 1}},
      {"Escape steps back to the active bar", {F10, Down, Escape, Right, Enter, Enter}, {2, 1}},
      {"F10 leaves the active bar", {F10, F10}, None},
      {"Escape leaves the active bar", {F10, Escape}, None},
      {"Escape leaves a menu opened by Alt", {altM, Escape}, None},
      {"two Escapes leave after F10 Down", {F10, Down, Escape, Escape}, None},
      {"F10 leaves an open menu", {altM, Down, F10}, None},
      {"Alt with no such title does nothing", {Event::alt('Q')}, None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // readKey hands back the event that ended it even when the bar consumed it, e.g. Alt+Q, which
    // matches no title.
    EXPECT_EQ(readAll(c.script), c.script.back()) << "readKey returns the last event";
    EXPECT_EQ(bar.choicePending(), c.choice != None);
    EXPECT_EQ(take(), c.choice);
  }
}

TEST_F(MenuBarTest, MouseOpensTitlesAndChoosesItems) {
  auto click = [](int row, int column) {
    return std::vector<Event>{Event::press(row, column), Event::release(row, column)};
  };
  auto join = [](std::vector<Event> a, const std::vector<Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    std::vector<Event> script;
    Choice choice;
  };
  // Rows map to items as row 2 + item: a press at (4, 12) under Utilities is item 2, Color. In the
  // separator case the click on row 7 leaves the menu open, so an Escape is needed for readAll to
  // consume every event.
  const Case cases[] = {
      {"click a title, then an item", join(click(1, 12), click(4, 12)), {2, 2}},
      {"press a title, release on an item", {Event::press(1, 3), Event::release(5, 10)}, {1, 3}},
      {"click another title, then an item",
       join(join(click(1, 3), click(1, 31)), click(5, 35)),
       {4, 3}},
      {"F10, then a click on a title and an item",
       join({F10}, join(click(1, 22), click(6, 21))),
       {3, 4}},
      {"a click outside closes", join(click(1, 22), {Event::press(20, 50)}), None},
      {"a click on row 1 beside the titles closes", join(click(1, 22), {Event::press(1, 60)}),
       None},
      {"the separator cannot be chosen", join(join(click(1, 3), click(7, 10)), {Escape}), None},
      {"a press on row 1 beside the titles opens nothing", {Event::press(1, 70)}, None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    readAll(c.script);
    EXPECT_EQ(take(), c.choice);
  }
}

TEST_F(MenuBarTest, ShortcutsChooseEnabledItemsOnly) {
  struct Case {
    Event key;
    Choice choice;
  };
  // F5 and a typed x are not shortcuts, so readKey returns them and nothing is chosen.
  const Case cases[] = {
      {Event::of(Key::F1), {1, 1}},
      {Event::of(Key::F2), {1, 2}},
      {Event::of(Key::F3), {1, 3}},
      {Event::of(Key::F4), {1, 4}},
      {Event::ctrl('X'), {1, 6}},
      {Event::of(Key::F5), None},
      {text('x'), None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.key));
    EXPECT_EQ(readAll({c.key}), c.key);
    EXPECT_EQ(take(), c.choice);
  }

  struct StateCase {
    ItemState item;
    ItemState title;
    bool chosen;
  };
  // Checked items are still chosen by their shortcut; Disabled or Absent items, or any item under
  // a Disabled title, are not.
  const StateCase states[] = {
      {ItemState::Enabled, ItemState::Enabled, true},
      {ItemState::Checked, ItemState::Enabled, true},
      {ItemState::Disabled, ItemState::Enabled, false},
      {ItemState::Absent, ItemState::Enabled, false},
      {ItemState::Enabled, ItemState::Disabled, false},
  };
  for (const StateCase& c : states) {
    SCOPED_TRACE(testing::Message() << "item state " << static_cast<int>(c.item) << ", title state "
                                    << static_cast<int>(c.title));
    // Title and item are set again on every pass, so each case starts from its own states, not the
    // previous case's.
    bar.setTitle(1, "Movies", 1, c.title);
    bar.setItem(1, 2, "Edit Movie        F2", 1, c.item);
    readAll({Event::of(Key::F2)});
    EXPECT_EQ(take(), c.chosen ? Choice(1, 2) : None);
  }
}

TEST_F(MenuBarTest, InquiriesTakeTheChoiceOnce) {
  EXPECT_FALSE(bar.choicePending());
  EXPECT_EQ(bar.takeMenu(), 0);
  readAll({Event::ctrl('X')});
  EXPECT_TRUE(bar.choicePending());
  EXPECT_TRUE(bar.choicePending()) << "asking clears nothing";
  // Taking returns the menu and clears the pending flag, while the item stays readable until the
  // next takeMenu.
  EXPECT_EQ(bar.takeMenu(), 1);
  EXPECT_FALSE(bar.choicePending());
  EXPECT_EQ(bar.takenItem(), 6);
  EXPECT_EQ(bar.takenItem(), 6) << "the item is remembered";
  EXPECT_EQ(bar.takeMenu(), 0);
  EXPECT_EQ(bar.takenItem(), 0) << "nothing was taken by the last inquiry";
}

TEST_F(MenuBarTest, DisabledAndCheckedItems) {
  bar.setItem(1, 2, "Edit Movie        F2", 1, ItemState::Disabled);
  bar.setItem(1, 3, "Delete Movie      F3", 1, ItemState::Checked);
  // Alt+M opens Movies on item 1. e is Edit's letter, but Edit is disabled, so only Down moves,
  // past item 2 to item 3.
  readAll({Event::alt('M'), text('e'), Down, Enter});
  EXPECT_EQ(take(), Choice(1, 3)) << "Down skips the disabled item; its letter does nothing";
  // waits[1] is the menu as Alt+M opened it, before e is read.
  const Screen& open = terminal.waits()[1];
  EXPECT_EQ(open.at(4, 3).ch, U'E');
  EXPECT_EQ(open.at(4, 3).fg, 8) << "a disabled item shows no access letter";
  EXPECT_EQ(open.at(4, 10).fg, 8);
  // The Checked item shows » in the blank column before its text; unchecked items keep that blank.
  EXPECT_EQ(open.at(5, 2).ch, U'»');
  EXPECT_EQ(open.at(3, 2).ch, U' ');
}

TEST_F(MenuBarTest, ScreenIsRestoredWhenTheMenuCloses) {
  fillBackground();
  bar.show();
  const Screen before = kit.screen();
  // Three ways out: two Escapes, choosing with Enter, and a press outside a menu opened by the
  // mouse.
  const std::vector<Event> scripts[] = {
      {F10, Down, Escape, Escape},
      {Event::alt('H'), Up, Enter},
      {Event::press(1, 31), Event::release(1, 31), Event::press(20, 70)},
  };
  for (const auto& script : scripts) {
    readAll(script);
    // take() clears the choice Enter leaves behind, so the next script starts with none pending.
    take();
    EXPECT_NE(terminal.waits().back(), before) << "the menu was drawn";
    EXPECT_EQ(kit.screen(), before);
    EXPECT_EQ(terminal.screen(), before) << "the restored screen was presented";
  }
}

TEST_F(MenuBarTest, DropDownMovesLeftToEndByColumn78) {
  // init() drops the fixture's menus so only these two exist.
  bar.init();
  // Sixty A's from column 3 fill to 62, so Tools' text starts at 65. Its box would begin at 63
  // and, with an 18-character item, need 22 columns up to 84. It is shifted left to end at 78,
  // which gives left 57.
  bar.setTitle(1, std::string(60, 'A'), 1);
  bar.setTitle(2, "Tools", 1);
  bar.setItem(2, 1, "A rather long item", 1);
  bar.layout();
  EXPECT_EQ(bar.titleColumn(2), 65);
  EXPECT_EQ(bar.dropDownBox(2), (Rect{2, 57, 4, 78}));
}

TEST_F(MenuBarTest, TooLongBarEndsTheProgram) {
  struct Case {
    int titleLength;
    bool fits;
  };
  // One title's area is a blank, the text and a blank, from column 2.
  const Case cases[] = {{77, true}, {78, false}};
  // A 77-character title with its blanks fills columns 2 to 80; 78 characters would need column
  // 81.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titleLength);
    bar.init();
    bar.setTitle(1, std::string(c.titleLength, 'T'), 1);
    int beepsBefore = terminal.beeps();
    if (c.fits) {
      EXPECT_NO_THROW(bar.layout());
      continue;
    }
    try {
      bar.layout();
      ADD_FAILURE() << "layout() should end the program";
    } catch (const platform::ProgramEnd& end) {
      const std::string message = "Menu bar longer than screen!  Cannot function!";
      EXPECT_NE(end.status(), 0);
      EXPECT_EQ(end.message(), message);
      EXPECT_EQ(terminal.beeps(), beepsBefore + 1);
      // The screen is cleared and the message stands alone on row 1, padded with blanks to 80
      // columns.
      std::string expected = message + std::string(80 - message.size(), ' ');
      for (int row = 2; row <= Screen::Rows; ++row) expected += "\n" + std::string(80, ' ');
      EXPECT_EQ(terminal.screen().text(), expected);
    }
  }
}

}  // namespace
}  // namespace reelbase::kit
