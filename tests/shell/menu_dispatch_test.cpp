/*
 * Drives the whole program through ProgramHarness to check that the menu bar, its drop-down menus
 * and the function-key shortcuts reach the right commands. Each test builds a fresh harness,
 * installs the program's files, gets past the version message and queues key events with press. It
 * then calls run, which plays the queued events in order and leaves the final screen to inspect.
 * Checks queued with terminal.pushAction between presses look at the screen at that point in the
 * key stream. Results are judged by text on the screen (shown, row, screenIs) or by the menu
 * layout that the harness context exposes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/program/program_harness.h"
#include "support/screen_text.h"
#include "support/sqlite_dump.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramHarness;
using testing::screenIs;

// One way of choosing a command: a label for failure messages, the events pressed after the
// version message, and a text that must then be on the screen.
struct Route {
  const char* name;
  std::vector<Event> keys;
  const char* shows;  // a text the chosen command puts on the screen
};

// Each way of choosing reaches the command: shortcuts straight from the main loop, F10 with
// letters, Alt with a letter, and the arrow keys in a drop-down menu.
TEST(MenuDispatch, ChoicesReachTheirCommands) {
  // On the empty catalogue used here, F2 and F3 show the same notice, so this table cannot tell
  // Edit from Delete; F2AndF3ReachEditAndDelete does that. The Ctrl-X text starts with a blank, so
  // the match also takes in the cell before the message. The F10 route types lowercase 'm' and
  // 'x', so choosing by letter must not depend on case. In the last route, F10 then Enter opens
  // the Movies menu, and Up from its first item must land on Exit, the last item, rather than on
  // the separator row.
  const std::vector<Route> routes = {
      {"F1 adds", {Event::of(Key::F1)}, "< Add/Edit Movie >"},
      {"F2 edits", {Event::of(Key::F2)}, "Please Add Movies prior to Editing them!"},
      {"F3 deletes", {Event::of(Key::F3)}, "Please Add Movies prior to Editing them!"},
      {"F4 looks", {Event::of(Key::F4)}, "Please Add Movies prior to Looking at them!"},
      {"F5 finds", {Event::of(Key::F5)}, "No movie matches"},
      {"F8 lists loans", {Event::of(Key::F8)}, "No movie is out"},
      {"Alt+M O lists loans", {Event::alt('M'), Event::text('O')}, "< Loans >"},
      {"Alt+M F finds", {Event::alt('M'), Event::text('F')}, "< Find Movie >"},
      {"Alt+H F helps", {Event::alt('H'), Event::text('F')}, "Finding Movies"},
      {"Alt+H N helps", {Event::alt('H'), Event::text('N')}, "Lending Movies"},
      {"Ctrl-X exits", {Event::ctrl('X')}, " Leaving The Reelbase Program."},
      {"Alt+M A adds", {Event::alt('M'), Event::text('A')}, "< Add/Edit Movie >"},
      {"F10 M x exits",
       {Event::of(Key::F10), Event::text('m'), Event::text('x')},
       "Leaving The Reelbase Program."},
      {"Alt+U N names", {Event::alt('U'), Event::text('N')}, "Your Library Name:"},
      {"Alt+U C colours", {Event::alt('U'), Event::text('C')}, "Magenta"},
      {"Alt+U E exports", {Event::alt('U'), Event::text('E')}, "MOVIES.CSV"},
      {"Alt+U I imports", {Event::alt('U'), Event::text('I')}, "File to Import:"},
      {"Alt+H L helps", {Event::alt('H'), Event::text('L')}, "Looking At Movies"},
      {"Alt+U R restores", {Event::alt('U'), Event::text('R')}, "Would You Like to Restore from"},
      {"Alt+U P printer", {Event::alt('U'), Event::text('P')}, "< Define >"},
      {"Alt+H R helps", {Event::alt('H'), Event::text('R')}, "Restoring Database"},
      {"Alt+H P helps", {Event::alt('H'), Event::text('P')}, "Printer Options"},
      {"Alt+R S summary", {Event::alt('R'), Event::text('S')}, "What would you like to do???"},
      {"Alt+R I statistics", {Event::alt('R'), Event::text('I')}, "< Statistics >"},
      {"Alt+H S helps",
       {Event::alt('H'), Event::text('S')},
       "The Statistics option of the Reports menu shows your"},
      {"Alt+R L loan list", {Event::alt('R'), Event::text('L')}, "Which loans would you like"},
      {"Down past the separator",
       {Event::of(Key::F10), Event::of(Key::Enter), Event::of(Key::Up), Event::of(Key::Enter)},
       "Leaving The Reelbase Program."},
  };
  // A new harness for each route keeps one route's screens and files out of the next. The route
  // name and the screen dump go into the failure message.
  for (const auto& route : routes) {
    ProgramHarness h;
    h.installFiles();
    h.acceptVersionMessage();
    for (const auto& key : route.keys) h.press(key);
    // run comes only after every key of the route is queued; the events are played in order, and
    // the screen is checked afterwards.
    h.run();
    EXPECT_TRUE(h.shown(route.shows)) << route.name << "\n" << h.dump();
  }
}

// With a movie on file, Edit and Delete show screens of their own (on an empty catalogue both
// say the same), so a swap of their routes shows here.
TEST(MenuDispatch, F2AndF3ReachEditAndDelete) {
  // A route passes only if its own text appears and the other command's text does not, so swapping
  // the two keys fails both expectations.
  const struct {
    const char* name;
    Key key;
    const char* shows;
    const char* notShown;
  } routes[] = {
      {"F2 edits", Key::F2, "Movie Title:", "Deleting a Movie record is serious business"},
      {"F3 deletes", Key::F3, "Deleting a Movie record is serious business", "Movie Title:"},
  };
  for (const auto& route : routes) {
    // Labels any failure in this iteration with the route name.
    SCOPED_TRACE(route.name);
    ProgramHarness h;
    h.installFiles();
    // Writes one type and one movie of that type straight into the database, after installFiles
    // and before the program starts. This gives Edit and Delete a record, so each opens its own
    // screen instead of the empty-catalogue notice.
    testing::sqlExecute(h.dir / "REELBASE.DB",
                        "INSERT INTO Types (MOVIETYPE) VALUES ('DRAMA');"
                        "INSERT INTO Movies (CATEGORY, MOVIETITLE, MPAARATING, YEAR, TIME,"
                        " PERSRATING, ACTOR1, ACTOR2, COMMENTS1, COMMENTS2, COMMENTS3)"
                        " VALUES ('DRAMA', 'CASABLANCA', 'PG', '1942', 102, 9, '', '', '', '',"
                        " '')");
    h.acceptVersionMessage();
    h.press(route.key);
    h.run();
    EXPECT_TRUE(h.shown(route.shows)) << h.dump();
    EXPECT_FALSE(h.shown(route.notShown)) << h.dump();
  }
}

// Opens Utilities, Name and cancels with Escape. Row 1 must show the menu titles again and the
// name prompt must be gone, so a cancelled Name still redraws the main screen.
TEST(MenuDispatch, NameIsFollowedByARedrawEvenAfterEscape) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Event::alt('U'));
  h.press(Event::text('N'));
  h.press(Key::Escape);
  h.run();
  EXPECT_NE(h.row(1).find("Movies  Utilities  Reports  Help"), std::string::npos) << h.dump();
  EXPECT_EQ(h.screen().text().find("Your Library Name:"), std::string::npos);
}

// Runs with no keys after the version message and reads the menu layout from the harness context,
// not from the screen.
TEST(MenuDispatch, MenuTitlesAndDropDownBoxes) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.run();
  struct Expected {
    int menu, column;
    kit::Rect box;
  };
  // Utilities holds seven items since Restore, Export and Import joined it; Movies and Help
  // one more each since Find, and one more each since Loans; Reports and Help one more each since
  // Statistics, and one more each since the Loan List and Loans.
  for (auto e : {Expected{1, 3, {2, 1, 11, 24}}, Expected{2, 11, {2, 9, 10, 19}},
                 Expected{3, 22, {2, 20, 9, 35}}, Expected{4, 31, {2, 29, 14, 48}}}) {
    // Menus 1 to 4 are the titles from left to right. Columns 3, 11, 22 and 31 are where Movies,
    // Utilities, Reports and Help start in the bar text "  Movies  Utilities  Reports  Help". A
    // Rect reads as top row, left column, bottom row, right column: the Movies box {2, 1, 11, 24}
    // is the frame drawn in the next test, from row 2, column 1 to row 11, column 24.
    EXPECT_EQ(h.context().menu.titleColumn(e.menu), e.column) << e.menu;
    EXPECT_EQ(h.context().menu.dropDownBox(e.menu), e.box) << e.menu;
  }
}

// The Movies menu with "Find Movie" after "Look at Movies" and "Loans" after it, and the Help
// menu with "Find Movies" and, last, "Statistics" and "Loans".
TEST(MenuDispatch, FindItemsInTheMoviesAndHelpMenus) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Event::alt('M'));
  // Queued after Alt+M and before the Right presses, so this check sees the Movies menu open. The
  // scattered "Reelbase" words are the backdrop and are part of the expected screen.
  h.terminal.pushAction([&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
┌──────────────────────┐
│ Add Movie         F1 │                                    Reelbase
│ Edit Movie        F2 │            Reelbase
│ Delete Movie      F3 │
│ Look at Movies    F4 │
│ Find Movie        F5 │                                                Reelbase
│ Loans             F8 │                        Reelbase
├──────────────────────┤Reelbase
│ Exit          Ctrl-X │
└──────────────────────┘
                                                            Reelbase
                                    Reelbase
            Reelbase

                                                                        Reelbase
                                                Reelbase
                        Reelbase
Reelbase

                                                            Reelbase
                                    Reelbase
            Reelbase

)"));
  });
  // The three Rights move the open menu from Movies across Utilities and Reports to Help, whose
  // drop-down is on the final screen.
  h.press(Key::Right);
  h.press(Key::Right);
  h.press(Key::Right);
  h.run();
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
                            ┌──────────────────┐
                            │ Add Movies       │            Reelbase
                            │ Edit Movies      │
            Reelbase        │ Delete Movies    │
                            │ Look at Movies   │
                            │ Find Movies      │                        Reelbase
                            │ Change Colors    │Reelbase
                        Reel│ Backup Database  │
Reelbase                    │ Restore Database │
                            │ Printer Options  │
                            │ Statistics       │            Reelbase
                            │ Loans            │
            Reelbase        └──────────────────┘

                                                                        Reelbase
                                                Reelbase
                        Reelbase
Reelbase

                                                            Reelbase
                                    Reelbase
            Reelbase

)"));
}

}  // namespace
}  // namespace reelbase
