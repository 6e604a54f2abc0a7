#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "raw_sql.h"

namespace reelbase::catalogue {
namespace {

using platform::Key;
using namespace catalogue::testing;

// Screen positions of the browse window (inner rows 3-21, columns 3-79).
constexpr int ButtonRow = 21;
constexpr int NextColumn = 7, PreviousColumn = 22, SaveColumn = 47, QuitColumn = 67;

void clickButton(ProgramHarness& h, int column) {
  click(h, ButtonRow, column + 2);
}

std::string positionLine(const ProgramHarness& h) {
  return trimmed(h.cells(19, 27, 40));
}
std::string titleField(const ProgramHarness& h) {
  return trimmed(h.cells(4, 26, 41));
}

// Twelve movies stored out of order: ShowIndex shows them by type, then by title.
const std::vector<MovieRow> Twelve = {
    movie("ZULU", "WAR"),         movie("ALIEN", "HORROR"),   movie("BRAZIL", "COMEDY"),
    movie("AIRPLANE!", "COMEDY"), movie("PLATOON", "WAR"),    movie("HEAT", "ACTION"),
    movie("SPEED", "ACTION"),     movie("THE FLY", "HORROR"), movie("CLUE", "COMEDY"),
    movie("RAN", "WAR"),          movie("JAWS", "HORROR"),    movie("DIE HARD", "ACTION"),
};
const std::vector<std::string> TwelveInOrder = {"DIE HARD", "HEAT",    "SPEED", "AIRPLANE!",
                                                "BRAZIL",   "CLUE",    "ALIEN", "JAWS",
                                                "THE FLY",  "PLATOON", "RAN",   "ZULU"};

ProgramHarness& started(ProgramHarness& h, const std::vector<MovieRow>& movies,
                        const std::vector<std::string>& types) {
  h.installFiles();
  addRows(h, movies, types);
  h.acceptVersionMessage();
  h.press(Key::F4);
  return h;
}

// Runs `check` at the screen shown before the next key press.
template <typename Check>
void then(ProgramHarness& h, Check check) {
  h.terminal.pushAction(check);
}

TEST(LookAtMovies, EmptyCollectionIsReported) {
  ProgramHarness h;
  started(h, {}, {});
  h.press(Key::Enter);
  h.run();
  EXPECT_TRUE(h.shown("There are no Movies on file"));
  EXPECT_TRUE(h.shown("Please Add Movies prior to Looking at them!"));
  EXPECT_EQ(h.cells(1, 3, 6), "Movies");
}

TEST(LookAtMovies, WindowLayoutOfTheFirstMovie) {
  ProgramHarness h;
  auto m = movie("HEAT", "ACTION", "Al Pacino", 170);
  m.personalRating = 8;
  started(h, {m}, {"ACTION"});
  h.run();
  EXPECT_EQ(h.cells(2, 2, 1), "╔");
  EXPECT_EQ(h.cells(22, 80, 1), "╝");
  EXPECT_EQ(h.cells(2, 29, 18), "< Add/Edit Movie >");
  EXPECT_EQ(h.cells(4, 12, 13), "Movie Title: ");
  EXPECT_EQ(h.cells(14, 4, 18), "Personal Comments:");
  EXPECT_EQ(h.cells(20, 2, 1), "╟");
  EXPECT_EQ(h.cells(21, 7, 8), "< Next >");
  EXPECT_EQ(h.cells(21, 22, 12), "< Previous >");
  EXPECT_EQ(h.cells(21, 47, 8), "< Save >");
  EXPECT_EQ(h.cells(21, 67, 8), "< Quit >");
  EXPECT_EQ(positionLine(h), "Movie Number:  1 Of:  1");
  EXPECT_EQ(titleField(h), "HEAT");
  EXPECT_EQ(h.cells(6, 16, 7), "ACTION ");
  EXPECT_EQ(h.cells(8, 43, 4), "170 ");
  EXPECT_EQ(h.cells(8, 69, 1), "8");
  EXPECT_EQ(h.cells(10, 14, 10), "Al Pacino ");
  EXPECT_EQ(h.screen().at(4, 26).fg, platform::colour::Yellow);
  EXPECT_EQ(h.screen().at(4, 26).bg, platform::colour::Blue);
  // All four buttons start in the normal look: brackets in the text colour.
  for (int column : {NextColumn, PreviousColumn, SaveColumn, QuitColumn}) {
    EXPECT_EQ(h.screen().at(ButtonRow, column).fg, platform::colour::Black) << column;
  }
}

// Enter does nothing before a button was reached; Tab reaches "Next" after the eleven fields,
// and once "Next" is the default button Enter pages on, also from a field.
TEST(LookAtMovies, TabToNextThenEnterPagesOn) {
  ProgramHarness h;
  started(h, Twelve, {"ACTION", "COMEDY", "HORROR", "WAR"});
  h.press(Key::Enter);
  then(h, [&h] {
    EXPECT_EQ(positionLine(h), "Movie Number:  1 Of:  12");
    EXPECT_EQ(titleField(h), "DIE HARD");
  });
  for (int i = 0; i < 11; ++i) h.press(Key::Tab);
  then(h, [&h] {
    EXPECT_EQ(h.screen().at(ButtonRow, NextColumn).fg, platform::colour::BrightWhite);
    EXPECT_EQ(h.terminal.cursor().row, ButtonRow);
  });
  h.press(Key::BackTab);  // back into the last comment line; "Next" stays the default
  h.press(Key::Enter);
  h.press(Key::Enter);
  h.run();
  EXPECT_EQ(positionLine(h), "Movie Number:  3 Of:  12");
  EXPECT_EQ(titleField(h), "SPEED");
}

TEST(LookAtMovies, NextWalksShowIndexOrderAndWraps) {
  ProgramHarness h;
  started(h, Twelve, {"ACTION", "COMEDY", "HORROR", "WAR"});
  std::vector<std::string> seen;
  auto record = [&] { seen.push_back(titleField(h)); };
  for (int i = 0; i < 13; ++i) {
    then(h, record);
    clickButton(h, NextColumn);
  }
  h.run();
  std::vector<std::string> expected = TwelveInOrder;
  expected.push_back("DIE HARD");  // past the last comes the first again
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(positionLine(h), "Movie Number:  2 Of:  12");
}

// "Previous" on the first movie shows the last with the total as its number; a click on a
// button presses it and makes it the default, so Enter presses it again.
TEST(LookAtMovies, PreviousWrapsToTheLastMovie) {
  ProgramHarness h;
  started(h, Twelve, {"ACTION", "COMEDY", "HORROR", "WAR"});
  clickButton(h, PreviousColumn);
  then(h, [&h] {
    EXPECT_EQ(positionLine(h), "Movie Number:  12 Of:  12");
    EXPECT_EQ(titleField(h), "ZULU");
    EXPECT_EQ(h.terminal.cursor().row, 4);  // the cursor is in the title field
  });
  h.press(Key::Enter);
  then(h, [&h] { EXPECT_EQ(titleField(h), "RAN"); });
  clickButton(h, NextColumn);
  clickButton(h, NextColumn);
  h.run();
  EXPECT_EQ(positionLine(h), "Movie Number:  1 Of:  12");
  EXPECT_EQ(titleField(h), "DIE HARD");
}

TEST(LookAtMovies, OneMovieIsItsOwnNextAndPrevious) {
  ProgramHarness h;
  started(h, {movie("HEAT", "ACTION")}, {"ACTION"});
  clickButton(h, NextColumn);
  then(h, [&h] { EXPECT_EQ(positionLine(h), "Movie Number:  1 Of:  1"); });
  clickButton(h, PreviousColumn);
  h.run();
  EXPECT_EQ(positionLine(h), "Movie Number:  1 Of:  1");
  EXPECT_EQ(titleField(h), "HEAT");
}

// Shift-Tab from the title goes to "Quit"; Tab from "Quit" returns to the title with "Next" as
// the default button; "Quit" leaves and restores the screen.
TEST(LookAtMovies, ShiftTabWalkAndQuit) {
  ProgramHarness h;
  started(h, {movie("HEAT", "ACTION"), movie("RAN", "WAR")}, {"ACTION", "WAR"});
  h.press(Key::BackTab);
  then(h, [&h] {
    EXPECT_EQ(h.screen().at(ButtonRow, QuitColumn).fg, platform::colour::BrightWhite);
    EXPECT_EQ(h.screen().at(ButtonRow, NextColumn).fg, platform::colour::Black);
  });
  h.press(Key::Tab);
  then(h, [&h] {
    EXPECT_EQ(h.screen().at(ButtonRow, QuitColumn).fg, platform::colour::Black);
    EXPECT_EQ(h.screen().at(ButtonRow, NextColumn).fg, platform::colour::BrightWhite);
    EXPECT_EQ(h.terminal.cursor().row, 4);
  });
  h.press(Key::Enter);  // Next
  then(h, [&h] { EXPECT_EQ(titleField(h), "RAN"); });
  // Enter made "Next" current as well: Tab moves the current button on while the cursor stays
  // in the title field.
  for (int i = 0; i < 3; ++i) h.press(Key::Tab);
  then(h, [&h] {
    EXPECT_EQ(h.screen().at(ButtonRow, QuitColumn).fg, platform::colour::BrightWhite);
    EXPECT_EQ(h.screen().at(ButtonRow, NextColumn).fg, platform::colour::Black);
    EXPECT_EQ(h.terminal.cursor().row, 4);
  });
  h.press(Key::Enter);
  h.run();
  EXPECT_TRUE(h.shown("Movie Number:  2 Of:  2"));
  EXPECT_EQ(h.screen().text().find("Movie Number:"), std::string::npos);
  EXPECT_EQ(h.cells(1, 3, 6), "Movies");
}

// Saving a new type moves the movie to its new place; paging goes on from there, while the
// window keeps what was typed and the number shown.
TEST(LookAtMovies, SaveMovesTheMovieInTheOrder) {
  ProgramHarness h;
  started(h, {movie("ALPHA", "ACTION"), movie("BETA", "COMEDY"), movie("GAMMA", "DRAMA")},
          {"ACTION", "COMEDY", "DRAMA"});
  h.press(Key::Tab);
  replaceField(h, "western");
  clickButton(h, SaveColumn);
  then(h, [&h] {
    EXPECT_EQ(h.cells(6, 16, 8), "western ");
    EXPECT_EQ(positionLine(h), "Movie Number:  1 Of:  3");
  });
  clickButton(h, NextColumn);
  h.run();
  EXPECT_EQ(titleField(h), "BETA");
  EXPECT_EQ(positionLine(h), "Movie Number:  1 Of:  3");
  EXPECT_EQ(titlesInOrder(h), (std::vector<std::string>{"BETA", "GAMMA", "ALPHA"}));
  EXPECT_EQ(trimmed(moviesInOrder(h).back().category), "WESTERN");
  EXPECT_EQ(typesInOrder(h), (std::vector<std::string>{"ACTION", "COMEDY", "DRAMA", "WESTERN"}));
}

TEST(LookAtMovies, SaveKeepsTypesInStep) {
  struct Case {
    const char* what;
    const char* typed;
    const char* stored;
    std::vector<std::string> typesAfter;
  };
  std::vector<Case> cases = {
      {"an empty type is stored blank and added", "", "", {"", "ACTION"}},
      {"a known type adds nothing", "action", "ACTION", {"ACTION"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    started(h, {movie("HEAT", "ACTION")}, {"ACTION"});
    h.press(Key::Tab);
    replaceField(h, c.typed);
    clickButton(h, SaveColumn);
    h.run();
    EXPECT_EQ(trimmed(moviesInOrder(h)[0].category), c.stored);
    EXPECT_EQ(typesInOrder(h), c.typesAfter);
  }
}

// With Types full the limit is reported and nothing is added, but the movie keeps its type.
TEST(LookAtMovies, SaveAtTheTypeLimit) {
  ProgramHarness h;
  h.installFiles();
  addRows(h, {movie("HEAT", "T10000")});
  querySql(h.dir / "REELBASE.DB",
           "WITH RECURSIVE n(i) AS (SELECT 10000 UNION ALL SELECT i + 1 FROM n WHERE i < 12999) "
           "INSERT INTO Types (MOVIETYPE) SELECT 'T' || i FROM n");
  h.acceptVersionMessage();
  h.press(Key::F4);
  h.press(Key::Tab);
  replaceField(h, "noir");
  clickButton(h, SaveColumn);
  h.press(Key::Enter);  // the notice
  h.run();
  EXPECT_TRUE(h.shown("You May only have 3000 different"));
  EXPECT_EQ(trimmed(moviesInOrder(h)[0].category), "NOIR");
  EXPECT_EQ(typesInOrder(h).size(), 3000u);
}

// The number counts past 32,767 movies.
TEST(LookAtMovies, MovieNumberBeyondSixteenBits) {
  ProgramHarness h;
  h.installFiles();
  querySql(h.dir / "REELBASE.DB",
           "BEGIN;"
           "WITH RECURSIVE n(i) AS (SELECT 100000 UNION ALL SELECT i + 1 FROM n WHERE i < 132767) "
           "INSERT INTO Movies SELECT 'DRAMA', 'M' || i, '', '', 0, 0, '', '', '', '', '' FROM n;"
           "INSERT INTO Types VALUES ('DRAMA');"
           "COMMIT");
  h.acceptVersionMessage();
  h.press(Key::F4);
  clickButton(h, PreviousColumn);
  then(h, [&h] {
    EXPECT_EQ(positionLine(h), "Movie Number:  32768 Of:  32768");
    EXPECT_EQ(titleField(h), "M132767");
  });
  h.press(Key::Enter);
  h.run();
  EXPECT_EQ(positionLine(h), "Movie Number:  32767 Of:  32768");
}

}  // namespace
}  // namespace reelbase::catalogue

namespace reelbase::catalogue {
namespace {

using namespace catalogue::testing;

// Titles in several scripts keep the window's columns aligned: every row is 80 cells.
TEST(LookAtMovies, TitleInEveryScript) {
  ProgramHarness h;
  auto m = movie("LEON 🎬 卧虎藏龙 AMÉLIE", "DRAMA", "Jean Réno", 110);
  started(h, {m, movie("卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙", "DRAMA")}, {"DRAMA"});
  std::string first;
  then(h, [&] { first = h.terminal.screen().text(); });
  clickButton(h, NextColumn);
  h.run();
  EXPECT_EQ(first,
            R"(  Movies  Utilities  Reports  Help                                              
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  LEON 🎬 卧虎藏龙 AMÉLIE                               ║
 ║                                                                             ║
 ║ Movie Type: DRAMA                     MPAA Rating:                          ║
 ║                                                                             ║
 ║ Year Released:            Film Length: 110      Personal Rating: 0          ║
 ║                                                                             ║
R║ Starring: Jean Réno                                                         ║
 ║                                                                             ║
 ║ Co-Starring:                                                                ║
 ║                                                                             ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                        Movie Number:  1 Of:  2                              ║
 ╟─────────────────────────────────────────────────────────────────────────────╢
 ║    < Next >       < Previous >             < Save >            < Quit >     ║
 ╚═════════════════════════════════════════════════════════════════════════════╝
            Reelbase                                                            
                                                                                
                                                                                )");
  // Twenty wide characters fill the 40 cells of the title field.
  EXPECT_EQ(h.row(4),
            " ║         Movie Title:  卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙卧虎藏龙              ║");
}

}  // namespace
}  // namespace reelbase::catalogue
