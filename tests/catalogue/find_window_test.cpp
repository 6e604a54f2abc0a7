/*
 * Drives the program through a ProgramHarness to test the find window that F5 opens over the
 * catalogue. Each test loads movies with finding(), queues keys, text, clicks and wheel events,
 * and then calls run(). A check that must see the screen part-way through is queued among the
 * input with then(). Checks placed after run() see the final screen, or the stored rows read back
 * through moviesInOrder and titlesInOrder. Screens are compared whole with screenIs, or in pieces
 * with cells(), countShown() and selectedAt(), and most tests search the seven Shelf movies.
 */
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "platform/base/text.h"
#include "support/screen_text.h"

// The find window: typing narrows the list, the keys and the mouse move the selection, and
// Enter, F2 and F3 act on the selected movie.
namespace reelbase::catalogue {
namespace {

using platform::Event;
using platform::Key;
using reelbase::testing::screenIs;
using namespace catalogue::testing;

// Extends movie() with the year, MPAA rating and second actor that the find window's columns show.
// Years and ratings are strings, so an empty one leaves its column blank, as
// TallerTerminalShowsMoreLines shows.
MovieRow film(std::string_view title, std::string_view type, std::string_view year,
              std::string_view rating, std::string_view actor1, std::string_view actor2 = "") {
  // movie() fills the title, type and first actor; the assignments below replace whatever it put
  // in the other three fields.
  MovieRow row = movie(title, type, actor1);
  row.year = year;
  row.mpaaRating = rating;
  row.actor2 = actor2;
  return row;
}

// Stored out of order; two share a title.
const std::vector<MovieRow> Shelf = {
    film("HEAT", "ACTION", "1995", "R", "Al Pacino", "Robert De Niro"),
    film("ALIEN", "HORROR", "1979", "R", "Sigourney Weaver"),
    film("AMÉLIE", "COMEDY", "2001", "R", "Audrey Tautou"),
    film("THE THING", "HORROR", "1982", "R", "Kurt Russell"),
    film("AIRPLANE!", "COMEDY", "1980", "PG", "Robert Hays", "Julie Hagerty"),
    film("THE THING", "HORROR", "2011", "R", "Mary E. Winstead"),
    film("SCARFACE", "CRIME", "1983", "R", "Al Pacino"),
};
// Every type that Shelf uses, in sorted order, passed alongside it as the type list.
const std::vector<std::string> ShelfTypes = {"ACTION", "COMEDY", "CRIME", "HORROR"};

// Starts a fresh catalogue holding the given movies, the seven Shelf ones by default, and leaves
// the program in the find window.
ProgramHarness& finding(ProgramHarness& h, const std::vector<MovieRow>& movies = Shelf,
                        const std::vector<std::string>& types = ShelfTypes) {
  h.installFiles();
  addRows(h, movies, types);
  h.acceptVersionMessage();
  // F5 is the last queued step, so every test begins in the find window with an empty find field
  // and the whole list shown.
  h.press(Key::F5);
  return h;
}

// Named for reading order. It queues check on the terminal at this point among the queued input,
// so the check sees the screen between keys rather than after run().
template <typename Check>
void then(ProgramHarness& h, Check check) {
  h.terminal.pushAction(check);
}

// The whole list at first, sorted by title, type and year; each letter typed narrows it.
TEST(FindWindow, TypingNarrowsTheList) {
  ProgramHarness h;
  finding(h);
  // Before any letter is typed, all seven movies show, sorted by title, then type, then year, so
  // the two THE THING rows come 1982 before 2011.
  then(h, [&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │                                         │                 7 movies ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ AIRPLANE!                        COMEDY     1980 PG    Robert Hays         ↑e
 ║ ALIEN                            HORROR     1979 R     Sigourney Weaver    █
 ║ AMÉLIE                           COMEDY     2001 R     Audrey Tautou       ░
R║ HEAT                             ACTION     1995 R     Al Pacino           ░
 ║ SCARFACE                         CRIME      1983 R     Al Pacino           ░
 ║ THE THING                        HORROR     1982 R     Kurt Russell        ░
 ║ THE THING                        HORROR     2011 R     Mary E. Winstead    ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░e
 ║                                                                            ░
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
  });
  // The letters are typed one at a time, and each narrows the list further. "al" keeps ALIEN by
  // its title, and HEAT and SCARFACE through Al Pacino in the Starring column, so the count drops
  // to 3.
  h.type("a");
  h.type("l");
  h.run();
  // The narrowed list keeps the title sort, and the scroll bar's arrows and thumb are still drawn
  // with only three rows.
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │al                                       │                 3 movies ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ ALIEN                            HORROR     1979 R     Sigourney Weaver    ↑e
 ║ HEAT                             ACTION     1995 R     Al Pacino           █
 ║ SCARFACE                         CRIME      1983 R     Al Pacino           ░
R║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░e
 ║                                                                            ░
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
}

// Screen rows of the list: the first result line and the selected colours.
constexpr int FirstLine = 7;

// The count right of the find line.
std::string countShown(const ProgramHarness& h) {
  // Takes the 24 cells right of the find field on row 4 and trims both ends. The text there is
  // right-aligned, so the result is "7 movies", "1 movie" or "No movie matches".
  return platform::trimBoth(h.cells(4, 54, 24));
}

// True when a list row is drawn in the selection's colours, judged by column 4, the first cell of
// the Title column.
bool selectedAt(const ProgramHarness& h, int row) {
  const auto& cell = h.screen().at(row, 4);
  // Only white on black counts as selected; any other pair of colours is an unselected line.
  return cell.fg == platform::colour::White && cell.bg == platform::colour::Black;
}

// Keys typed while a search is still at work are taken at once: the search gives way.
TEST(FindWindow, KeysTypedDuringASearchAreTaken) {
  ProgramHarness h;
  finding(h);
  // The letters are pushed with pushDuringWork rather than typed. polls() > 0 confirms that the
  // terminal was polled while the program worked. The field, count and first row must then match
  // plain typing of "al".
  h.terminal.pushDuringWork(Event::text('a'));
  h.terminal.pushDuringWork(Event::text('l'));
  h.run();
  EXPECT_GT(h.terminal.polls(), 0);
  // Column 11 on row 4 is where the find field's text begins.
  EXPECT_EQ(trimmed(h.cells(4, 11, 10)), "al");
  EXPECT_EQ(countShown(h), "3 movies");
  // ALIEN comes first because the narrowed list still sorts by title.
  EXPECT_EQ(trimmed(h.cells(FirstLine, 4, 20)), "ALIEN");
}

// A term that matches nothing, taken literally; Enter, F2 and F3 then have nothing to act on.
TEST(FindWindow, NoMatch) {
  ProgramHarness h;
  finding(h);
  // The % is taken as a plain character. No Shelf title or actor contains "al%", so the count
  // reads No movie matches.
  h.type("al%");
  // With the list empty, Enter, F2 and F3 have no movie to act on. The screen after run() must
  // still be the find window with an empty list, which shows that none of them opened another
  // window.
  h.press(Key::Enter);
  h.press(Key::F2);
  h.press(Key::F3);
  h.run();
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │al%                                      │         No movie matches ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║                                                                            ↑e
 ║                                                                            █
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░e
 ║                                                                            ░
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
}

// Case and accents do not matter, for every letter: the title typed as Amélie is stored as
// AMÉLIE and found by each of these.
TEST(FindWindow, AccentsAndCase) {
  // Four spellings: no accent, all capitals, all small letters with the accent, and mixed case cut
  // short. Each must narrow the seven movies to AMÉLIE alone.
  for (const char* term : {"amelie", "AMÉLIE", "amélie", "aMéL"}) {
    SCOPED_TRACE(term);
    // Each term gets a fresh harness, so no text typed for one term is left in the field for the
    // next.
    ProgramHarness h;
    finding(h);
    h.type(term);
    h.run();
    EXPECT_EQ(countShown(h), "1 movie");
    // Seventy cells from column 4 cover the Title, Type, Year, MPAA and Starring columns of the
    // first list line.
    EXPECT_EQ(trimmed(h.cells(FirstLine, 4, 70)),
              "AMÉLIE                           COMEDY     2001 R     Audrey Tautou");
  }
  // The whole screen is then checked once, for the capitals-with-accent spelling.
  ProgramHarness h;
  finding(h);
  h.type("AMÉLIE");
  h.run();
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │AMÉLIE                                   │                  1 movie ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ AMÉLIE                           COMEDY     2001 R     Audrey Tautou       ↑e
 ║                                                                            █
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░e
 ║                                                                            ░
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
}

// Wide characters take two cells: a title of 40 cells is cut to the column's 32 with a blank
// where a character would not fit whole, and every column stays in place.
TEST(FindWindow, TitlesInEveryScriptStayInTheirColumns) {
  // These titles use wide characters that take two cells each. The first title has 20 of them, 40
  // cells, and the third is A followed by 16 of them, 33 cells.
  ProgramHarness h;
  finding(h,
          {film("卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙", "武侠", "2000", "PG-13", "周润发"),
           film("LEON 🎬 卧虎藏龙 AMÉLIE", "DRAMA", "1994", "R", "Jean Réno"),
           film("A卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙", "武侠", "2001", "R", "杨紫琼")},
          {"DRAMA", "武侠"});
  // Only the first two characters are typed, and all three titles contain them.
  h.type("卧虎");
  h.run();
  // Sorting puts A first, then LEON, then the all-wide title. The 40-cell title is cut to its
  // first 16 characters, exactly 32 cells. A plus 15 characters makes 31 cells, the 16th would
  // need two more cells, and one blank fills the gap. Type, Year, MPAA and Starring start at the
  // same columns on every row.
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │卧虎                                     │                 3 movies ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ A卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏  武侠       2001 R     杨紫琼              ↑e
 ║ LEON 🎬 卧虎藏龙 AMÉLIE          DRAMA      1994 R     Jean Réno           █
 ║ 卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙 武侠       2000 PG-13 周润发              ░
R║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░e
 ║                                                                            ░
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
}

// Thirty movies: the selection moves with Down, Page Down, Home, End, the wheel and a click,
// and the list scrolls to keep it in sight.
// The scroll bar on the window's right side: its arrows step, its track pages, its thumb stays;
// the selected line is the one in the selection's colours.
TEST(FindWindow, TheScrollBarStepsAndPagesWithTheMouse) {
  // Numbers are padded to two digits, so title order matches numeric order: FILM 09 sorts before
  // FILM 10.
  std::vector<MovieRow> thirty;
  for (int i = 1; i <= 30; ++i) {
    std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    thirty.push_back(film("FILM " + number, "DRAMA", "1990", "PG", "Actor " + number));
  }
  // Each case clicks column 79, the scroll bar, once on each row listed. The list fills rows 7 to
  // 20, with the up arrow on 7, the thumb first on 8 and the down arrow on 20.
  const struct {
    const char* what;
    std::vector<int> rows;  // clicked in column 79, one after the other
    std::string selected;   // the title on the highlighted line
  } cases[] = {
      {"the up arrow at the first movie", {7}, "FILM 01"},
      {"the down arrow", {20, 20}, "FILM 03"},
      {"the thumb", {8}, "FILM 01"},
      {"the track below the thumb", {17}, "FILM 15"},
      {"the track above the thumb", {17, 17, 8}, "FILM 15"},
  };
  // The expected titles fit a page of 14 lines. One click on the track below the thumb goes from
  // FILM 01 to FILM 15, and two go to FILM 29. A click above the thumb on row 8 then goes back to
  // FILM 15. The up arrow at the first movie and a click on the thumb leave FILM 01, and two
  // clicks on the down arrow give FILM 03.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    finding(h, thirty, {"DRAMA"});
    for (int row : c.rows) click(h, row, 79);
    // The check below fills this while the window is still open. It is read after run(), so the
    // lambda captures it by reference.
    std::vector<std::string> highlighted;
    then(h, [&] {
      // Rows 7 to 20 are the 14 list lines, and every line in selection colours is collected.
      // Expecting exactly one title therefore also proves that no second line is highlighted.
      for (int row = 7; row <= 20; ++row) {
        const auto& cell = h.screen().at(row, 4);
        if (cell.fg == platform::colour::White && cell.bg == platform::colour::Black)
          highlighted.push_back(trimmed(h.cells(row, 4, 32)));
      }
    });
    h.run();
    EXPECT_EQ(highlighted, std::vector<std::string>{c.selected});
  }
}

// Moves the selection over thirty movies with Down, Page Down, Home, End, the wheel and a click.
// After each step it checks which title heads the list and where the selection sits. The years
// 1961 to 1990 tell the rows apart on screen.
TEST(FindWindow, ScrollingPastTheFirstScreen) {
  std::vector<MovieRow> thirty;
  for (int i = 1; i <= 30; ++i) {
    std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    thirty.push_back(
        film("FILM " + number, "DRAMA", std::to_string(1960 + i), "PG", "Actor " + number));
  }
  ProgramHarness h;
  finding(h, thirty, {"DRAMA"});
  // Fifteen Downs move from FILM 01 to FILM 16. The list scrolls only as far as needed, so FILM 16
  // sits on the last line, row 20, with FILM 03 at the top.
  for (int i = 0; i < 15; ++i) h.press(Key::Down);
  then(h, [&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │                                         │                30 movies ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ FILM 03                          DRAMA      1963 PG    Actor 03            ↑e
 ║ FILM 04                          DRAMA      1964 PG    Actor 04            ░
 ║ FILM 05                          DRAMA      1965 PG    Actor 05            ░
R║ FILM 06                          DRAMA      1966 PG    Actor 06            ░
 ║ FILM 07                          DRAMA      1967 PG    Actor 07            ░
 ║ FILM 08                          DRAMA      1968 PG    Actor 08            ░
 ║ FILM 09                          DRAMA      1969 PG    Actor 09            ░
 ║ FILM 10                          DRAMA      1970 PG    Actor 10            █
 ║ FILM 11                          DRAMA      1971 PG    Actor 11            ░
 ║ FILM 12                          DRAMA      1972 PG    Actor 12            ░e
 ║ FILM 13                          DRAMA      1973 PG    Actor 13            ░
 ║ FILM 14                          DRAMA      1974 PG    Actor 14            ░
R║ FILM 15                          DRAMA      1975 PG    Actor 15            ░
 ║ FILM 16                          DRAMA      1976 PG    Actor 16            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
    EXPECT_TRUE(selectedAt(h, FirstLine + 13));
  });
  // A page is 14 lines: FILM 16 + 14 = FILM 30, the last movie, with FILM 17 at the top so that
  // FILM 30 lands on the last line.
  h.press(Key::PageDown);
  then(h, [&h] {
    EXPECT_EQ(trimmed(h.cells(FirstLine, 4, 10)), "FILM 17");
    EXPECT_TRUE(selectedAt(h, FirstLine + 13));  // FILM 30, the last
  });
  // Home selects FILM 01 and scrolls the list back to the top.
  h.press(Key::Home);
  then(h, [&h] {
    EXPECT_EQ(trimmed(h.cells(FirstLine, 4, 10)), "FILM 01");
    EXPECT_TRUE(selectedAt(h, FirstLine));
  });
  // End selects FILM 30 on the last line, with FILM 17 at the top. The wheel event with true then
  // moves the selection three lines up without scrolling, to FILM 27 on the eleventh line.
  h.press(Key::End);
  h.press(Event::wheel(true, 12, 20));
  then(h, [&h] { EXPECT_TRUE(selectedAt(h, FirstLine + 10)); });  // FILM 27
  // A press and release on the fourth list line selects FILM 20 (17 + 3).
  h.press(Event::press(FirstLine + 3, 30));
  h.press(Event::release(FirstLine + 3, 30));
  // Page Up moves the top and the selection each up 14. The top becomes FILM 03 and the selection
  // FILM 06, still on the fourth line.
  h.press(Key::PageUp);
  then(h, [&h] {
    EXPECT_EQ(trimmed(h.cells(FirstLine, 4, 10)), "FILM 03");
    EXPECT_TRUE(selectedAt(h, FirstLine + 3));  // FILM 06: the click chose FILM 20
  });
  // The wheel with false moves the selection three lines down, from FILM 06 to FILM 09, and Enter
  // opens Look on it.
  h.press(Event::wheel(false, 12, 20));
  h.press(Key::Enter);
  h.run();
  // All thirty movies share the type DRAMA, so Look's order is title order and FILM 09 is number 9
  // of 30.
  EXPECT_EQ(trimmed(h.cells(4, 26, 41)), "FILM 09");
  EXPECT_EQ(trimmed(h.cells(19, 27, 40)), "Movie Number:  9 Of:  30");
}

// Enter shows the selected one of two movies of the same title in Look, numbered by its place in
// Look's order (by type, then title); Next and Previous go on from there, and Quit comes back
// to the find window with the same movie selected.
TEST(FindWindow, EnterLooksAtTheSelectedMovie) {
  ProgramHarness h;
  finding(h);
  // "thing" leaves the two THE THING rows, 1982 then 2011, and Down selects the 2011 one.
  h.type("thing");
  h.press(Key::Down);
  h.press(Key::Enter);
  // Look numbers movies by type, then title. HEAT is under ACTION, AIRPLANE! and AMÉLIE under
  // COMEDY, SCARFACE under CRIME, and then ALIEN and the two THE THINGs under HORROR. That makes
  // the selected 2011 movie number 7 of 7.
  then(h, [&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  THE THING                                             ║
 ║                                                                             ║
 ║ Movie Type: HORROR                    MPAA Rating:R                         ║
 ║                                                                             ║
 ║ Year Released: 2011       Film Length: 0        Personal Rating: 0          ║
 ║                                                                             ║
R║ Starring: Mary E. Winstead                                                  ║
 ║                                                                             ║
 ║ Co-Starring:                                                                ║
 ║                                                                             ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                        Movie Number:  7 Of:  7                              ║
 ╟─────────────────────────────────────────────────────────────────────────────╢
 ║    < Next >       < Previous >             < Save >            < Quit >     ║
 ╚═════════════════════════════════════════════════════════════════════════════╝
            Reelbase

)"));
  });
  // Page Down past the last movie wraps round to the first, HEAT, number 1.
  h.press(Key::PageDown);
  then(h, [&h] {
    EXPECT_EQ(trimmed(h.cells(4, 26, 41)), "HEAT");
    EXPECT_EQ(trimmed(h.cells(19, 27, 40)), "Movie Number:  1 Of:  7");
  });
  // Two Page Ups wrap back to 7 and then go to 6, the 1982 movie with Kurt Russell.
  h.press(Key::PageUp);
  h.press(Key::PageUp);
  then(h, [&h] {
    EXPECT_EQ(trimmed(h.cells(10, 14, 21)), "Kurt Russell");
    EXPECT_EQ(trimmed(h.cells(19, 27, 40)), "Movie Number:  6 Of:  7");
  });
  // This returns to number 7 before Quit, so the movie Look ends on is the one that was selected
  // before Enter.
  h.press(Key::PageDown);
  // Row 21, column 69 falls on < Quit > in Look's button line.
  click(h, 21, 69);  // Quit
  h.run();
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │thing                                    │                 2 movies ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ THE THING                        HORROR     1982 R     Kurt Russell        ↑e
 ║ THE THING                        HORROR     2011 R     Mary E. Winstead    ░
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░e
 ║                                                                            ░
 ║                                                                            ░
R║                                                                            █
 ║                                                                            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
  // The second list line, the 2011 movie, is still the selected one.
  EXPECT_TRUE(selectedAt(h, FirstLine + 1));
}

// F2 edits the selected one of two movies of the same title, and only that one; the find window
// comes back with the list found again and the same movie selected.
TEST(FindWindow, F2EditsTheSecondOfTwoSameTitleMovies) {
  ProgramHarness h;
  finding(h);
  h.type("thing");
  h.press(Key::Down);
  // F2 on the 2011 row opens the edit form directly on that movie, with no title prompt shown.
  h.press(Key::F2);
  then(h, [&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  THE THING                                             ║
 ║                                                                             ║
 ║ Movie Type: HORROR                    MPAA Rating:R                         ║
 ║                                                                             ║
 ║ Year Released: 2011       Film Length: 0        Personal Rating: 0          ║
 ║                                                                             ║
R║ Starring: Mary E. Winstead                                                  ║
 ║                                                                             ║
 ║ Co-Starring:                                                                ║
 ║                                                                             ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                                                                             ║
 ╚══════════════════════════════════< OK >═══════════< F6 Looks Up the Title >═╝
                                                            Reelbase
                                    Reelbase
            Reelbase

)"));
  });
  // Three Tabs move from the title field to Year Released, and replaceField swaps its text for
  // 2012.
  for (int i = 0; i < 3; ++i) h.press(Key::Tab);
  replaceField(h, "2012");
  // Enter accepts the form. After run(), the find window is back with its list searched again, so
  // the row shows 2012 and stays second.
  h.press(Key::Enter);
  h.run();
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │thing                                    │                 2 movies ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ THE THING                        HORROR     1982 R     Kurt Russell        ↑e
 ║ THE THING                        HORROR     2012 R     Mary E. Winstead    ░
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░e
 ║                                                                            ░
 ║                                                                            ░
R║                                                                            █
 ║                                                                            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
  EXPECT_TRUE(selectedAt(h, FirstLine + 1));
  // Reads the stored rows in title order and keeps only the two THE THINGs. Only the second one
  // changed; the 1982 row with Kurt Russell keeps its year.
  std::vector<std::string> things;
  for (const auto& row : moviesInOrder(h, TitleIndex)) {
    if (trimmed(row.title) == "THE THING") things.push_back(row.year + " " + trimmed(row.actor1));
  }
  EXPECT_EQ(things, (std::vector<std::string>{"1982 Kurt Russell", "2012 Mary E. Winstead"}));
}

// F3 deletes the selected movie after Delete's confirmation, which shows that movie; "No" keeps
// it. Afterwards the selection stands on the nearest movie.
TEST(FindWindow, F3DeletesTheChosenMovie) {
  ProgramHarness h;
  finding(h);
  h.type("thing");
  // F3 on the first row, the 1982 movie. Tab then Enter answers No, so nothing is deleted.
  h.press(Key::F3);
  h.press(Key::Tab);
  h.press(Key::Enter);  // "No"
  // Down selects the 2011 row. F3's confirmation box, drawn over the list, shows that movie's
  // type, title, rating, year and star.
  h.press(Key::Down);
  h.press(Key::F3);
  then(h, [&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │thing                                    │                 2 movies ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ THE THING                        HORROR     1982 R     Kurt Russell        ↑e
 ║ THE T┌─────────────────────────────────────────────────────────────┐ead    ░
 ║      │Movie Type: HORROR                                           │       ░
R║      │Movie Title: THE THING                                       │       ░
 ║      │Movie Rating: R                                              │       ░
 ║      │Movie Year: 2011                                             │       ░
 ║      │Starring: Mary E. Winstead                                   │       ░
 ║      │Is this the movie you want to delete?.                       │       ░
 ║      ├─────────────────────────────────────────────────────────────┤       ░
 ║      │                < Yes >                < No >                │       ░e
 ║      └─────────────────────────────────────────────────────────────┘       ░
 ║                                                                            ░
R║                                                                            █
 ║                                                                            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
  });
  // Yes deletes the movie, and the list is searched again, leaving one.
  h.press(Key::Enter);  // "Yes"
  h.run();
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │thing                                    │                  1 movie ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ THE THING                        HORROR     1982 R     Kurt Russell        ↑e
 ║                                                                            █
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░
 ║                                                                            ░e
 ║                                                                            ░
 ║                                                                            ░
R║                                                                            ░
 ║                                                                            ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
  // The deleted row was the second one, so the selection falls back to the remaining movie on the
  // first line.
  EXPECT_TRUE(selectedAt(h, FirstLine));
  // Title order holds the six titles that are left, and the one remaining THE THING is the 1982
  // row.
  EXPECT_EQ(
      titlesInOrder(h, TitleIndex),
      (std::vector<std::string>{"AIRPLANE!", "ALIEN", "AMÉLIE", "HEAT", "SCARFACE", "THE THING"}));
  EXPECT_EQ(trimmed(moviesInOrder(h, TitleIndex).back().actor1), "Kurt Russell");
}

// On a terminal with rows below the 80 x 25 screen the list uses them; leaving gives the screen
// its 25 rows back.
TEST(FindWindow, TallerTerminalShowsMoreLines) {
  // Twenty movies with an empty year, rating and actor, so only the title and type show.
  std::vector<MovieRow> twenty;
  for (int i = 1; i <= 20; ++i) {
    std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    twenty.push_back(film("FILM " + number, "DRAMA", "", "", ""));
  }
  ProgramHarness h;
  // Four rows below the usual 25 give the list 18 lines, rows 7 to 24, instead of 14.
  h.terminal.setRowsBelow(4);
  finding(h, twenty, {"DRAMA"});
  // End selects FILM 20 on the last line. With 18 lines, the top is FILM 03 (20 − 18 + 1).
  h.press(Key::End);
  then(h, [&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │                                         │                20 movies ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║ FILM 03                          DRAMA                                     ↑e
 ║ FILM 04                          DRAMA                                     ░
 ║ FILM 05                          DRAMA                                     ░
R║ FILM 06                          DRAMA                                     ░
 ║ FILM 07                          DRAMA                                     ░
 ║ FILM 08                          DRAMA                                     ░
 ║ FILM 09                          DRAMA                                     ░
 ║ FILM 10                          DRAMA                                     ░
 ║ FILM 11                          DRAMA                                     ░
 ║ FILM 12                          DRAMA                                     ░e
 ║ FILM 13                          DRAMA                                     ░
 ║ FILM 14                          DRAMA                                     ░
R║ FILM 15                          DRAMA                                     ░
 ║ FILM 16                          DRAMA                                     ░
 ║ FILM 17                          DRAMA                                     ░
 ║ FILM 18                          DRAMA                                     ░
 ║ FILM 19                          DRAMA                                     █
 ║ FILM 20                          DRAMA                                     ↓
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║           Enter: Look at   F2: Edit   F3: Delete   Esc: Leave              ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)"));
  });
  // Escape closes the window. The screen is back to 25 rows, and row 3 holds the background
  // pattern, with Reelbase starting at column 60.
  h.press(Key::Escape);
  h.run();
  EXPECT_EQ(h.screen().rows(), 25);
  EXPECT_EQ(h.row(3), std::string(60, ' ') + "Reelbase" + std::string(12, ' '));
}

// Escape leaves the window and puts back the screen under it.
TEST(FindWindow, EscapeLeaves) {
  ProgramHarness h;
  finding(h);
  // Text in the find field does not change what Escape does. The window closes, leaving only the
  // menu bar over the Reelbase pattern.
  h.type("heat");
  h.press(Key::Escape);
  h.run();
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help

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
}  // namespace reelbase::catalogue
