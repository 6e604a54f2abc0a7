/*
 * Tests of loans as seen from Look at Movies, opened with F4, and from the find window, opened
 * with F5. startWithLoans stores three movies, lends BRAZIL to Bob and then ALIEN to Anna, and
 * leaves CASABLANCA unlent, all before the program runs. The tests queue keys and pushAction
 * checks in order and play them with h.run. Afterwards they reopen the database with loanIn to see
 * what was stored. The loan line they check is row 18 of the screen, under the movie form.
 */
#include <gtest/gtest.h>

#include "loan_fixture.h"
#include "support/program/program_harness.h"
#include "support/screen_text.h"

// Loans in Look at Movies: the loan line under the form, and F7 to lend or return.
namespace reelbase::loans {
namespace {

using platform::Key;
using reelbase::testing::ProgramHarness;
using reelbase::testing::screenIs;

// ALIEN lent to Anna and overdue (today is 2026-12-12), BRAZIL lent to Bob and not yet due,
// CASABLANCA on the shelf; Anna's is the latest loan.
std::vector<std::int64_t> startWithLoans(ProgramHarness& h) {
  // The files are installed before the database on h.dir is opened; that connection is closed when
  // the function returns, before the program starts.
  h.installFiles();
  std::vector<std::int64_t> rowids;
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  // DRAMA is added first because every movie row made here names it.
  catalogue::openTypes(database).insert(catalogue::TypeRow{"DRAMA"}.toRow());
  for (auto title : {"ALIEN", "BRAZIL", "CASABLANCA"}) {
    rowids.push_back(movies.insert(loans::testing::movieRow(title, "DRAMA").toRow()));
  }
  // Seeks by rowid, reads the seen row, checks the fields against the clock's today and lends,
  // expecting Done; the loan is not kept, since no test here returns one outside the program.
  auto lendMovie = [&](std::size_t index, const char* borrower, const char* lentOn,
                       const char* due) {
    movies.seekRowid(rowids[index]);
    auto seen = catalogue::MovieRow::fromRow(movies.retrieve());
    auto checked = checkLoan({borrower, lentOn, due, ""}, h.clock.today());
    EXPECT_EQ(lend(database, movies, rowids[index], seen, *checked.value).outcome, Outcome::Done);
  };
  // Bob is lent first and Anna last, so Anna's is the latest loan, and the lend form later lists
  // earlier borrowers as "Bob, Anna".
  lendMovie(1, "Bob", "2026-12-01", "2026-12-15");
  lendMovie(0, "Anna", "2026-11-02", "2026-11-16");
  h.acceptVersionMessage();
  return rowids;
}

// Returns the foreground colour number of one cell, which the tests compare with the window's
// highlight and text colours.
int foregroundAt(const ProgramHarness& h, int row, int column) {
  return h.screen().at(row, column).fg;
}

TEST(LookLoans, LoanLineUnderTheFormHighlightedWhenOverdue) {
  ProgramHarness h;
  startWithLoans(h);
  // F4 opens Look at Movies on the first movie, ALIEN.
  h.press(Key::F4);
  h.terminal.pushAction([&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  ALIEN                                                 ║
 ║                                                                             ║
 ║ Movie Type: DRAMA                     MPAA Rating:                          ║
 ║                                                                             ║
 ║ Year Released: 1979       Film Length: 0        Personal Rating: 0          ║
 ║                                                                             ║
R║ Starring:                                                                   ║
 ║                                                                             ║
 ║ Co-Starring:                                                                ║
 ║                                                                             ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║ Lent to Anna on 2026-11-02, due 2026-11-16                                  ║
R║                        Movie Number:  1 Of:  3                              ║
 ╟─────────────────────────────────────────────────────────────────────────────╢
 ║    < Next >       < Previous >             < Save >            < Quit >     ║
 ╚═════════════════════════════════════════════════════════════════════════════╝
            Reelbase

                     1 loan is overdue: F8 shows the loans)"));
    // The loan line takes the highlight colour because ALIEN's date due, 2026-11-16, is before
    // today, 2026-12-12.
    EXPECT_EQ(foregroundAt(h, 18, 4), 15);  // the window's highlight colour
  });
  // PageDown moves to the next movie, BRAZIL.
  h.press(Key::PageDown);
  h.terminal.pushAction([&h] {
    EXPECT_EQ(h.row(18),
              " ║ Lent to Bob on 2026-12-01, due 2026-12-15                                   ║");
    // Bob's date due, 2026-12-15, is still after 2026-12-12, so the line keeps the plain text
    // colour.
    EXPECT_EQ(foregroundAt(h, 18, 4), 0);  // the window's text colour
  });
  h.press(Key::PageDown);
  h.terminal.pushAction([&h] {  // CASABLANCA is on the shelf
    // A movie that is not lent leaves the loan row blank.
    EXPECT_EQ(h.row(18),
              " ║                                                                             ║");
  });
  h.press(Key::Escape);
  h.run();
}

// F4 shows ALIEN, the first movie; two PageDowns reach CASABLANCA, the third and only unlent one.
void toCasablanca(ProgramHarness& h) {
  h.press(Key::F4);
  h.press(Key::PageDown);
  h.press(Key::PageDown);
}

// Home then Ctrl+End clear the focused field from its start, so the typed text replaces what it
// held.
void replaceField(ProgramHarness& h, std::string_view text) {
  h.press(Key::Home);
  h.press(Key::CtrlEnd);
  h.type(text);
}

// Reads the stored loan after the run on a fresh connection; empty when the movie has no open
// loan.
std::optional<store::Loan> loanIn(ProgramHarness& h, std::int64_t movie) {
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  return loanOf(database, movie);
}

// The start of a name lent to before, and Enter, fill in the name; Enter again lends.
TEST(LookLoans, F7LendsWithTheNameCompleted) {
  ProgramHarness h;
  auto rowids = startWithLoans(h);
  toCasablanca(h);
  h.press(Key::F7);
  // Among the earlier borrowers Bob and Anna, only Bob starts with "b", so this first Enter
  // completes the name instead of lending.
  h.type("b");
  h.press(Key::Enter);
  // The form offers today, 2026-12-12, as Lent on and 2026-12-26, fourteen days later, as the date
  // due, and lists the earlier borrowers under the name.
  h.terminal.pushAction([&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  CASABLANCA                                            ║
 ║                                                                             ║
 ║ Movie Type: DRAMA                     MPAA Rating:                          ║
 ║    ┌───────────────────────────── Lend ──────────────────────────────┐      ║
 ║ Yea│ Borrower:  Bob                                                  │      ║
 ║    │ Lent before: Bob, Anna                                          │      ║
R║ Sta│                                                                 │      ║
 ║    │ Lent on:   2026-12-12     Due: 2026-12-26                       │      ║
 ║ Co-│                                                                 │      ║
 ║    │ Note:                                                           │      ║
 ║ Per│                                                                 │      ║
 ║    │                            < OK >                               │      ║
 ║    │                                                                 │      ║
 ║    └─────────────────────────────────────────────────────────────────┘      ║
 ║                                                                             ║
R║                        Movie Number:  3 Of:  3                              ║
 ╟─────────────────────────────────────────────────────────────────────────────╢
 ║    < Next >       < Previous >             < Save >            < Quit >     ║
 ╚═════════════════════════════════════════════════════════════════════════════╝
            Reelbase

                     1 loan is overdue: F8 shows the loans)"));
  });
  // The second Enter lends, and the loan line appears under the form at once.
  h.press(Key::Enter);
  h.terminal.pushAction([&h] {
    EXPECT_EQ(h.row(18),
              " ║ Lent to Bob on 2026-12-12, due 2026-12-26                                   ║");
  });
  h.press(Key::Escape);
  h.run();
  // rowids[2] is CASABLANCA; the stored loan holds the completed name and the dates the form
  // offered.
  auto loan = loanIn(h, rowids[2]);
  ASSERT_TRUE(loan);
  EXPECT_EQ(loan->borrower, "Bob");
  EXPECT_EQ(loan->lentOn, "2026-12-12");
  EXPECT_EQ(loan->due, "2026-12-26");
}

TEST(LookLoans, F7FormTellsWrongDatesAndShowsReadingsBeforeLending) {
  ProgramHarness h;
  auto rowids = startWithLoans(h);
  toCasablanca(h);
  h.press(Key::F7);
  h.type("Carl");
  // Two Tabs move from the borrower past Lent on to the date due.
  h.press(Key::Tab);
  h.press(Key::Tab);
  // February 2026 has 28 days, so 2026-02-30 is refused as not a date.
  replaceField(h, "2026-02-30");
  h.press(Key::Enter);
  // The two Tabs are pressed again after the OK to reach the date due once more.
  h.press(Key::Enter);  // OK to the message; the form again
  h.press(Key::Tab);
  h.press(Key::Tab);
  // 30.12.2026 is a real date in another shape; the form shows its reading, 2026-12-30, and waits
  // for OK.
  replaceField(h, "30.12.2026");
  h.press(Key::Enter);
  h.press(Key::Enter);  // OK to the reading
  // The due field on row 11 from column 40 now holds the rewritten form.
  h.terminal.pushAction([&h] { EXPECT_EQ(h.cells(11, 40, 10), "2026-12-30"); });
  // Only this Enter lends, after both the refusal and the reading.
  h.press(Key::Enter);
  h.press(Key::Escape);
  h.run();
  EXPECT_TRUE(h.shown("date due: 2026-02-30 is not a date"));
  EXPECT_TRUE(h.shown("date due 30.12.2026 read as 2026-12-30"));
  auto loan = loanIn(h, rowids[2]);
  ASSERT_TRUE(loan);
  EXPECT_EQ(loan->borrower, "Carl");
  EXPECT_EQ(loan->due, "2026-12-30");
}

TEST(LookLoans, F7OnAMovieThatIsOutReturnsItAfterTheQuestion) {
  // Both answers to the return question, each on a fresh harness and database.
  for (bool yes : {false, true}) {
    ProgramHarness h;
    auto rowids = startWithLoans(h);
    // ALIEN, shown first, is out with Anna, so F7 asks whether she has returned it instead of
    // opening the lend form.
    h.press(Key::F4);
    h.press(Key::F7);
    // The yes case presses Enter alone, so the default answer returns the movie; Tab first moves
    // to the other answer.
    if (!yes) h.press(Key::Tab);
    h.press(Key::Enter);
    h.terminal.pushAction(
        [&h, yes] { EXPECT_EQ(h.row(18).find("Lent to Anna") == std::string::npos, yes); });
    h.press(Key::Escape);
    h.run();
    EXPECT_TRUE(h.shown("Has Anna returned"));
    // The stored loan on ALIEN must be gone exactly when the answer was Yes.
    EXPECT_EQ(loanIn(h, rowids[0]).has_value(), !yes);
  }
}

// The find window marks the movies that are out; F7 there lends the selected one.
TEST(LookLoans, FindWindowMarksMoviesOutAndLendsWithF7) {
  ProgramHarness h;
  auto rowids = startWithLoans(h);
  h.press(Key::F5);
  // The star before ALIEN and BRAZIL marks the two movies that are out; CASABLANCA, on the shelf,
  // has none.
  h.terminal.pushAction([&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Find Movie >═══════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │                                         │                 3 movies ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                            Type       Year MPAA  Starring            ║
 ║*ALIEN                            DRAMA      1979                           ↑e
 ║*BRAZIL                           DRAMA      1979                           █
 ║ CASABLANCA                       DRAMA      1979                           ░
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

                     1 loan is overdue: F8 shows the loans)"));
  });
  // Two Downs select CASABLANCA, the third row.
  h.press(Key::Down);
  h.press(Key::Down);
  h.press(Key::F7);
  // No earlier borrower's name starts with "Carl", and a single Enter is enough to lend here.
  h.type("Carl");
  h.press(Key::Enter);
  h.run();
  // Row 9 from column 3 is CASABLANCA's row, which now carries the star as well.
  EXPECT_EQ(h.cells(9, 3, 11), "*CASABLANCA");
  EXPECT_EQ(loanIn(h, rowids[2])->borrower, "Carl");
}

}  // namespace
}  // namespace reelbase::loans
