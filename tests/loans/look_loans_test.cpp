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
  h.installFiles();
  std::vector<std::int64_t> rowids;
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  catalogue::openTypes(database).insert(catalogue::TypeRow{"DRAMA"}.toRow());
  for (auto title : {"ALIEN", "BRAZIL", "CASABLANCA"}) {
    rowids.push_back(movies.insert(loans::testing::movieRow(title, "DRAMA").toRow()));
  }
  auto lendMovie = [&](std::size_t index, const char* borrower, const char* lentOn,
                       const char* due) {
    movies.seekRowid(rowids[index]);
    auto seen = catalogue::MovieRow::fromRow(movies.retrieve());
    auto checked = checkLoan({borrower, lentOn, due, ""}, h.clock.today());
    EXPECT_EQ(lend(database, movies, rowids[index], seen, *checked.value).outcome, Outcome::Done);
  };
  lendMovie(1, "Bob", "2026-12-01", "2026-12-15");
  lendMovie(0, "Anna", "2026-11-02", "2026-11-16");
  h.acceptVersionMessage();
  return rowids;
}

int foregroundAt(const ProgramHarness& h, int row, int column) {
  return h.screen().at(row, column).fg;
}

TEST(LookLoans, LoanLineUnderTheFormHighlightedWhenOverdue) {
  ProgramHarness h;
  startWithLoans(h);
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

                  1 loan is overdue (reelbase loans --overdue))"));
    EXPECT_EQ(foregroundAt(h, 18, 4), 15);  // the window's highlight colour
  });
  h.press(Key::PageDown);
  h.terminal.pushAction([&h] {
    EXPECT_EQ(h.row(18),
              " ║ Lent to Bob on 2026-12-01, due 2026-12-15                                   ║");
    EXPECT_EQ(foregroundAt(h, 18, 4), 0);  // the window's text colour
  });
  h.press(Key::PageDown);
  h.terminal.pushAction([&h] {  // CASABLANCA is on the shelf
    EXPECT_EQ(h.row(18),
              " ║                                                                             ║");
  });
  h.press(Key::Escape);
  h.run();
}

}  // namespace
}  // namespace reelbase::loans
