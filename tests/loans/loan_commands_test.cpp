/*
 * Drives the whole program through a harness that feeds key presses and checks the screen, after a
 * catalogue has been prepared in which ALIEN has one returned loan and one open loan. It checks
 * that editing a lent movie's title and type keeps both loans on the same movie. It checks that
 * deleting a lent movie asks first and then removes the movie together with all of its loans, and
 * that leaving that question keeps everything. Finally, it checks that an overdue loan is reported
 * in the status line at start, with no box that must be closed first.
 */
#include <gtest/gtest.h>

#include "loan_fixture.h"
#include "platform/base/text.h"
#include "support/program/program_harness.h"
#include "support/screen_text.h"
#include "support/sqlite_dump.h"

// Loans through the catalogue's own commands: Edit keeps a movie's loans, Delete takes them.
namespace reelbase::loans {
namespace {

using platform::Key;
using reelbase::testing::ProgramHarness;
using reelbase::testing::sqlRows;

// The harness's catalogue with two movies, ALIEN lent to Anna and returned once before.
std::vector<std::int64_t> startWithLoans(ProgramHarness& h) {
  // The files are installed first, then written directly through the store with Sync::Off before
  // any keys reach the program.
  h.installFiles();
  std::vector<std::int64_t> rowids;
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  auto& types = catalogue::openTypes(database);
  types.insert(catalogue::TypeRow{"DRAMA"}.toRow());
  for (auto title : {"ALIEN", "BRAZIL"}) {
    rowids.push_back(movies.insert(loans::testing::movieRow(title, "DRAMA").toRow()));
  }
  // The movie row is read first because lend is given the row as the lender saw it. The request
  // must be accepted, since its value is dereferenced.
  auto lendAlien = [&](const char* borrower, const char* lentOn) {
    movies.seekRowid(rowids[0]);
    auto seen = catalogue::MovieRow::fromRow(movies.retrieve());
    auto checked = checkLoan({borrower, lentOn, "", ""}, h.clock.today());
    EXPECT_EQ(lend(database, movies, rowids[0], seen, *checked.value).outcome, Outcome::Done);
  };
  // Bob's loan is returned before Anna's is made, because a movie can hold only one open loan; the
  // result is one open loan in a history of two.
  lendAlien("Bob", "2026-11-01");
  returnLoan(database, *loanOf(database, rowids[0]), "2026-11-05");
  lendAlien("Anna", "2026-11-02");
  h.acceptVersionMessage();
  // ALIEN's rowid comes first, then BRAZIL's.
  return rowids;
}

TEST(LoanCommands, EditOfTitleAndTypeKeepsTheLoans) {
  ProgramHarness h;
  auto rowids = startWithLoans(h);
  // F2 starts the edit and the typed title finds ALIEN. Home then CtrlEnd empty each field before
  // the new text is typed, since the results keep nothing of the old values.
  h.press(Key::F2);
  h.type("alien");
  h.press(Key::Enter);
  h.press(Key::Home);
  h.press(Key::CtrlEnd);
  h.type("alien director's cut");
  h.press(Key::Tab);
  h.press(Key::Home);
  h.press(Key::CtrlEnd);
  h.type("horror");
  h.press(Key::Enter);
  h.press(Key::Tab);  // "No" to editing another
  h.press(Key::Enter);
  h.run();
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  // The loan follows its movie by rowid, so the open loan shows the new title and type and the
  // history still holds both loans.
  auto open = openLoans(database, h.clock.today());
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(platform::trimRight(open[0].title), "ALIEN DIRECTOR'S CUT");
  EXPECT_EQ(platform::trimRight(open[0].type), "HORROR");
  EXPECT_EQ(open[0].loan.movie, rowids[0]);
  EXPECT_EQ(loanHistory(database, h.clock.today()).size(), 2u);
}

TEST(LoanCommands, DeletedMovieTakesItsLoansWithIt) {
  ProgramHarness h;
  auto rowids = startWithLoans(h);
  // F3 starts the delete; the keys that follow confirm going on, find ALIEN and answer "Yes" to
  // deleting it, which leads to the loan question shown below.
  h.press(Key::F3);
  h.press(Key::Enter);  // "Yes": go on
  h.type("alien");
  h.press(Key::Enter);
  h.press(Key::Enter);  // "Yes": delete it
  // The screen is checked while the program waits at the question, before the final Enter below
  // answers it.
  h.terminal.pushAction([&h] {
    EXPECT_TRUE(reelbase::testing::screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help

                                                            Reelbase
                                    Reelbase
            Reelbase

                                                                        Reelbase
        ┌─────────────────────────────────────────────────────────────┐
        │        This movie is lent to Anna since 2026-11-02.         │
Reelbase│              Delete it and its loan history?                │
        │                                                             │
        │                                                             │
        ├─────────────────────────────────────────────────────────────┤
        │                < Yes >                < No >                │
        └─────────────────────────────────────────────────────────────┘
                                                                        Reelbase
                                                Reelbase
                        Reelbase
Reelbase

                                                            Reelbase
                                    Reelbase
            Reelbase

)"));
  });
  h.press(Key::Enter);  // "Yes": its loans go too
  h.run();
  auto file = h.dir / "REELBASE.DB";
  // Only BRAZIL is left, no loan rows remain, and the file passes SQLite's integrity check.
  EXPECT_EQ(sqlRows(file, "SELECT MOVIETITLE FROM Movies"), std::vector<std::string>{"BRAZIL"});
  EXPECT_EQ(sqlRows(file, "SELECT count(*) FROM Loans"), std::vector<std::string>{"0"});
  EXPECT_EQ(reelbase::testing::integrityOf(file), "ok");
}

TEST(LoanCommands, DeleteOfAMovieThatIsOutCanBeLeft) {
  // Leaving either way must keep the movie: Escape closes the question, and Tab moves to "No",
  // which Enter then picks.
  for (auto leave : {Key::Escape, Key::Tab}) {  // Escape, or "No"
    ProgramHarness h;
    startWithLoans(h);
    h.press(Key::F3);
    h.press(Key::Enter);
    h.type("alien");
    h.press(Key::Enter);
    h.press(Key::Enter);
    h.press(leave);
    if (leave == Key::Tab) h.press(Key::Enter);
    h.run();
    auto file = h.dir / "REELBASE.DB";
    // Both movies remain, along with both of ALIEN's loans.
    EXPECT_EQ(sqlRows(file, "SELECT count(*) FROM Movies"), std::vector<std::string>{"2"});
    EXPECT_EQ(sqlRows(file, "SELECT count(*) FROM Loans"), std::vector<std::string>{"2"});
  }
}

TEST(LoanCommands, OverdueLoansAreToldOnceAtStart) {
  ProgramHarness h;
  startWithLoans(h);  // Anna has had ALIEN since 2026-11-02 with no date due: not overdue
  {
    store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
    // ALIEN was the first row inserted into an empty Movies table, so its rowid is 1.
    auto loan = loanOf(database, 1);
    ASSERT_TRUE(loan);
    // A due date before the harness's today turns Anna's loan overdue before the program starts.
    ASSERT_EQ(changeLoan(database, *loan, {"2026-11-16", ""}), Outcome::Done);
  }
  h.terminal.pushAction([&h] {
    EXPECT_TRUE(reelbase::testing::screenIs(h.screen(), R"(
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

                     1 loan is overdue: F8 shows the loans)"));
  });
  // The menu key is taken right away, which shows the overdue notice is only a status line and not
  // a box waiting to be closed.
  h.press(Key::F4);  // the menu works at once: no box to close first
  h.press(Key::Escape);
  h.run();
  EXPECT_TRUE(h.shown("Movie Number:"));
}

}  // namespace
}  // namespace reelbase::loans
