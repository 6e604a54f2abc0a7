/*
 * Tests Kit::listBox, a modal list shown in window 1 with a scroll bar and OK and Cancel buttons.
 * Events are queued on the scripted terminal, and listBox returns the chosen entry's index or
 * nothing, which numberOf turns into the entry's number. The fixture reads the drawn list back
 * from fixed screen positions of the default layout, finding the selection by its 7-on-0 colours
 * and the thumb by its block character. A script that runs out while the box is open throws
 * ScriptEnded, which some tests use to inspect the box midway. After the box closes, the screen
 * must be as it was before.
 */
#include <vector>

#include "kit_fixture.h"

namespace reelbase::kit::testing {
namespace {

using platform::Event;
using platform::Key;

std::vector<std::string> numbered(int count) {
  std::vector<std::string> entries;
  for (int i = 1; i <= count; ++i) {
    // Numbers are zero-padded, so every name is 8 characters long, which the scrolling test's
    // substr calls rely on.
    entries.push_back("Entry " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  }
  return entries;
}

// On the screen: entries in rows 5-16 from column 33, the scroll bar in column 49 (arrows in
// rows 5 and 16, track in rows 6-15), "< OK >" at row 19, columns 31-36, "< Cancel >" at
// columns 40-49.
class ListBoxTest : public KitTest {
 protected:
  // The chosen entry's number as the entries are named ("Entry 03" is 3), 0 for none.
  static int numberOf(std::optional<std::size_t> chosen) {
    // Index 0 becomes 1, leaving 0 to mean that nothing was chosen.
    return chosen ? static_cast<int>(*chosen) + 1 : 0;
  }
  static std::string visibleEntries(const platform::Screen& screen) {
    return region(screen, 5, 33, 16, 47);
  }
  static int thumbRow(const platform::Screen& screen) {
    for (int row = 6; row <= 15; ++row) {
      // Only the track rows 6 to 15 are searched, and 0 means no thumb was found.
      if (screen.at(row, 49).ch == U'█') return row;
    }
    return 0;
  }
  static int selectedRow(const platform::Screen& screen) {
    for (int row = 5; row <= 16; ++row) {
      // The selection is found by its colours at the entry column, and 0 means no row has them.
      if (hasColours(screen.at(row, 33), 7, 0)) return row;
    }
    return 0;
  }
};

TEST_F(ListBoxTest, ShowsTheListInWindowOneAndRestoresTheScreen) {
  platform::Screen before = kit.screen();
  auto entries = numbered(3);
  entries[1] = "A very long entry name";
  terminal.push(Event::of(Key::Escape));
  EXPECT_EQ(numberOf(kit.listBox(entries)), 0);
  const auto& shown = terminal.waits().back();
  // The long name is cut to the entry's 15 cells, and the thumb sits at the top of the track.
  EXPECT_EQ(region(shown, 3, 25, 21, 55),
            "┌─────────────────────────────┐\n"
            "│     ┌─────────────────┐     │\n"
            "│     │ Entry 01        ↑     │\n"
            "│     │ A very long ent █     │\n"
            "│     │ Entry 03        ░     │\n"
            "│     │                 ░     │\n"
            "│     │                 ░     │\n"
            "│     │                 ░     │\n"
            "│     │                 ░     │\n"
            "│     │                 ░     │\n"
            "│     │                 ░     │\n"
            "│     │                 ░     │\n"
            "│     │                 ░     │\n"
            "│     │                 ↓     │\n"
            "│     └─────────────────┘     │\n"
            "│                             │\n"
            "│     < OK >   < Cancel >     │\n"
            "│                             │\n"
            "└─────────────────────────────┘");
  EXPECT_TRUE(hasColours(shown.at(5, 33), 7, 0));  // the selected entry, padding included
  EXPECT_TRUE(hasColours(shown.at(5, 47), 7, 0));
  EXPECT_TRUE(hasColours(shown.at(5, 48), 0, 7));
  EXPECT_TRUE(hasColours(shown.at(6, 33), 0, 7));
  EXPECT_TRUE(hasColours(shown.at(19, 31), 15, 7));  // "OK" in the default look
  EXPECT_TRUE(hasColours(shown.at(19, 40), 0, 7));
  // Window 1 is closed, and both the kit's screen and the terminal's screen are back to what they
  // were before.
  EXPECT_FALSE(kit.isOpen(1));
  EXPECT_EQ(kit.screen(), before);
  EXPECT_EQ(terminal.screen(), before);

  // Tab moves the focus to Cancel, and the script then ends while the box is open, so the call
  // throws with Cancel still focused.
  terminal.push(Event::of(Key::Tab));
  EXPECT_THROW(kit.listBox(entries), platform::ScriptEnded);
  // The cursor stands on the button with the focus.
  EXPECT_EQ(terminal.cursor(), (platform::Cursor{19, 42, platform::CursorShape::Underline}));
}

TEST_F(ListBoxTest, KeysMoveTheFocusAndTheSelection) {
  struct Case {
    const char* what;
    std::vector<Event> script;
    int answer;
  };
  const Event tab = Event::of(Key::Tab), back = Event::of(Key::BackTab),
              enter = Event::of(Key::Enter), up = Event::of(Key::Up), down = Event::of(Key::Down),
              left = Event::of(Key::Left), right = Event::of(Key::Right),
              pageUp = Event::of(Key::PageUp), pageDown = Event::of(Key::PageDown),
              home = Event::of(Key::Home), end = Event::of(Key::End);
  // The focus starts on OK with entry 1 selected. Tab cycles through OK, Cancel and the list, and
  // Shift-Tab goes the other way. In the list, Up and Left step back, Down and Right step on, and
  // the page keys move by 12, the number of visible rows, stopping at the ends: End then Page Up
  // from entry 30 gives 18.
  const Case cases[] = {
      {"Enter on OK chooses entry 1", {enter}, 1},
      {"space on OK", {Event::text(U' ')}, 1},
      {"Tab to Cancel", {tab, enter}, 0},
      {"space on Cancel", {tab, Event::text(U' ')}, 0},
      {"Tab twice to the list", {tab, tab, down, down, enter}, 3},
      {"Tab three times back to OK", {tab, tab, down, tab, enter}, 2},
      {"Shift-Tab from OK to the list", {back, down, Event::text(U' ')}, 2},
      {"Shift-Tab twice to Cancel", {back, back, enter}, 0},
      {"arrows do nothing on OK", {down, right, end, enter}, 1},
      {"Right and Left", {back, right, right, left, enter}, 2},
      {"Up stops at the first", {back, up, left, enter}, 1},
      {"Down stops at the last", {back, end, down, right, enter}, 30},
      {"Page Down by 12", {back, pageDown, enter}, 13},
      {"Page Down stops at the last", {back, pageDown, pageDown, pageDown, enter}, 30},
      {"Page Up by 12", {back, end, pageUp, enter}, 18},
      {"Page Up stops at the first", {back, down, down, pageUp, enter}, 1},
      {"Home", {back, end, home, enter}, 1},
      {"Escape on the list", {back, down, Event::of(Key::Escape)}, 0},
      {"Escape on OK", {Event::of(Key::Escape)}, 0},
      {"other keys are ignored", {back, Event::text(U'x'), Event::of(Key::F2), enter}, 1},
  };
  for (const auto& c : cases) {
    for (const auto& event : c.script) terminal.push(event);
    EXPECT_EQ(numberOf(kit.listBox(numbered(30))), c.answer) << c.what;
    EXPECT_EQ(terminal.pending(), 0u) << c.what;
  }
}

TEST_F(ListBoxTest, SelectionScrollsByOneAndByPages) {
  struct Case {
    const char* what;
    std::vector<Event> script;
    std::string first, last;  // the first and last visible entries
    int selectedRow;
    int thumbRow;
  };
  const Event down = Event::of(Key::Down);
  // Twelve Downs select entry 13, one past the 12 visible rows, so the view moves one row to
  // entries 2 to 13 and the selection stays in the bottom row. For the Page Up case, End shows
  // entries 19 to 30 with 30 in row 16, Page Up selects 18 in the same row with 7 to 18 shown, and
  // Up moves to 17 in row 15.
  const Case cases[] = {
      {"start", {}, "Entry 01", "Entry 12", 5, 6},
      {"twelfth entry, no scroll yet", std::vector<Event>(11, down), "Entry 01", "Entry 12", 16, 9},
      {"thirteenth scrolls by one", std::vector<Event>(12, down), "Entry 02", "Entry 13", 16, 10},
      {"Page Down moves the page", {Event::of(Key::PageDown)}, "Entry 13", "Entry 24", 5, 10},
      {"End shows the last page", {Event::of(Key::End)}, "Entry 19", "Entry 30", 16, 15},
      {"Page Up keeps the place on the page",
       {Event::of(Key::End), Event::of(Key::PageUp), Event::of(Key::Up)},
       "Entry 07",
       "Entry 18",
       15,
       11},
      {"Up at the top scrolls back by one",
       {Event::of(Key::PageDown), Event::of(Key::Up)},
       "Entry 12",
       "Entry 23",
       5,
       9},
  };
  for (const auto& c : cases) {
    // BackTab first puts the focus on the list, so the keys move the selection; with no Enter
    // queued, the script ends while the box is still shown.
    terminal.push(Event::of(Key::BackTab));
    for (const auto& event : c.script) terminal.push(event);
    EXPECT_THROW(kit.listBox(numbered(30)), platform::ScriptEnded);  // still showing
    const auto& shown = terminal.waits().back();
    std::string entries = visibleEntries(shown);
    EXPECT_EQ(entries.substr(0, 8), c.first) << c.what;
    // Each row is 15 characters and the last row has no line break after it, so the last row
    // starts 15 characters from the end.
    EXPECT_EQ(entries.substr(entries.size() - 15, 8), c.last) << c.what;
    EXPECT_EQ(selectedRow(shown), c.selectedRow) << c.what;
    EXPECT_EQ(thumbRow(shown), c.thumbRow) << c.what;
    EXPECT_EQ(terminal.cursor().row, c.selectedRow) << c.what;
  }
}

TEST_F(ListBoxTest, MouseSelectsEntriesUsesTheScrollBarAndPressesButtons) {
  struct Case {
    const char* what;
    std::vector<Event> script;
    int answer;
  };
  const Event enter = Event::of(Key::Enter);
  auto click = [](int row, int column) {
    return std::vector<Event>{Event::press(row, column), Event::release(row, column)};
  };
  auto then = [](std::vector<Event> a, const std::vector<Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A click on an entry selects it and focuses the list, so a following Enter chooses it. Each
  // click on an arrow moves the selection by one. A click on the track below the thumb pages down
  // to 13, and two such clicks followed by one above the thumb give 13 again.
  const Case cases[] = {
      {"click on OK", click(19, 32), 1},
      {"click on Cancel", click(19, 45), 0},
      {"a click selects an entry and focuses the list", then(click(7, 40), {enter}), 3},
      {"then OK chooses it", then(click(9, 34), click(19, 35)), 5},
      {"release off the button is no click",
       {Event::press(19, 45), Event::release(19, 20), enter},
       1},
      {"down arrow", then(then(click(16, 49), click(16, 49)), {enter}), 3},
      {"up arrow", then(then(click(16, 49), click(5, 49)), {enter}), 1},
      {"track below the thumb pages down", then(click(15, 49), {enter}), 13},
      {"track above the thumb pages up",
       then(then(click(15, 49), click(15, 49)), then(click(6, 49), {enter})), 13},
      {"the thumb itself does nothing", then(click(6, 49), {enter}), 1},
      {"the box's frame does nothing", then(click(7, 31), {enter}), 1},
  };
  for (const auto& c : cases) {
    for (const auto& event : c.script) terminal.push(event);
    EXPECT_EQ(numberOf(kit.listBox(numbered(30))), c.answer) << c.what;
    EXPECT_EQ(terminal.pending(), 0u) << c.what;
  }
}

TEST_F(ListBoxTest, ShortAndEmptyLists) {
  // After the click on an empty row, PageDown still moves the selection to the last entry, 3, so
  // the list has the focus.
  terminal.push({Event::press(10, 35), Event::release(10, 35), Event::of(Key::PageDown),
                 Event::of(Key::Enter)});
  EXPECT_EQ(numberOf(kit.listBox(numbered(3))), 3);  // the empty row selects nothing

  terminal.push({Event::of(Key::Enter)});
  EXPECT_EQ(numberOf(kit.listBox({})), 0);
  // With an empty list, neither keys nor a click in the list select anything, so no row shows the
  // selection colours.
  terminal.push({Event::of(Key::BackTab), Event::of(Key::Down), Event::of(Key::End),
                 Event::press(5, 35), Event::release(5, 35), Event::of(Key::Enter)});
  EXPECT_EQ(numberOf(kit.listBox({})), 0);
  EXPECT_EQ(selectedRow(terminal.waits().back()), 0);
  EXPECT_EQ(terminal.pending(), 0u);
}

TEST_F(ListBoxTest, AnOpenWindowOneIsClosedFirst) {
  platform::Screen original = kit.screen();
  WindowSpec spec;
  spec.inner = {10, 2, 12, 60};
  ASSERT_TRUE(kit.openWindow(2, spec));
  platform::Screen withTwo = kit.screen();
  spec.inner = {3, 40, 22, 79};
  // listBox closes this window 1 before showing its own, so afterwards the screen and the current
  // inner rectangle are those with only window 2 open.
  ASSERT_TRUE(kit.openWindow(1, spec));

  terminal.push(Event::of(Key::Escape));
  kit.listBox(numbered(5));
  EXPECT_FALSE(kit.isOpen(1));
  EXPECT_EQ(kit.screen(), withTwo);
  EXPECT_EQ(kit.currentInner(), (Rect{10, 2, 12, 60}));
  kit.closeWindow(2);
  EXPECT_EQ(kit.screen(), original);
}

// A list box of another layout: five entries of eight characters, the scroll bar beside them,
// the buttons below; End scrolls to the last entry and Enter chooses it.
TEST_F(ListBoxTest, AnotherLayoutShowsItsOwnRowsAndWidth) {
  ListBoxLayout layout;
  // Positions are relative to the window: inner row r and column c land on screen row 5 + r and
  // column 9 + c, so buttonRow 9 is screen row 14 and okColumn 2 is screen column 11.
  layout.window = {6, 10, 15, 40};
  layout.frame = {1, 2, 7, 13};
  layout.firstEntryRow = 2;
  layout.visibleEntries = 5;
  layout.entryColumn = 4;
  layout.entryWidth = 8;
  layout.scrollColumn = 13;
  layout.buttonRow = 9;
  layout.okColumn = 2;
  layout.cancelColumn = 12;
  terminal.push({Event::of(Key::BackTab), Event::of(Key::End)});
  // The action checks the screen after End and before Enter: entries 3 to 7, the last page of
  // five, with the thumb at the bottom of the three-row track.
  terminal.pushAction([this] {
    EXPECT_EQ(region(terminal.screen(), 5, 9, 16, 41),
              "┌───────────────────────────────┐\n"
              "│ ┌──────────┐                  │\n"
              "│ │ Entry 03 ↑                  │\n"
              "│ │ Entry 04 ░                  │\n"
              "│ │ Entry 05 ░                  │\n"
              "│ │ Entry 06 █                  │\n"
              "│ │ Entry 07 ↓                  │\n"
              "│ └──────────┘                  │\n"
              "│                               │\n"
              "│ < OK >    < Cancel >          │\n"
              "│                               │\n"
              "└───────────────────────────────┘");
  });
  terminal.push(Event::of(Key::Enter));
  EXPECT_EQ(numberOf(kit.listBox(numbered(7), layout)), 7);
}

}  // namespace
}  // namespace reelbase::kit::testing

namespace reelbase::kit::testing {
namespace {

// Entries count cells: a wide character that would pass the entry's 15 cells leaves a blank,
// and the scroll bar stays in its column whatever the script.
TEST_F(ListBoxTest, WideEntriesAreCutByCells) {
  terminal.push(Event::of(Key::Escape));
  EXPECT_EQ(numberOf(kit.listBox({"動作片", "卧虎藏龙卧虎藏龙卧虎", "Ame\u0301lie 🎬 FILMS!"})), 0);
  // Seven wide characters fill 14 cells and the eighth would cross the 15th, so a blank ends the
  // second row. In the third, the mark takes no cell and the emoji takes two, so "FILMS" ends in
  // cell 15 and '!' is dropped.
  EXPECT_EQ(region(terminal.waits().back(), 5, 32, 7, 49),
            " 動作片          ↑\n"
            " 卧虎藏龙卧虎藏  █\n"
            " Ame\u0301lie 🎬 FILMS ░");
}

}  // namespace
}  // namespace reelbase::kit::testing
