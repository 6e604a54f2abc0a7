/*
 * Tests of the loans window drive the whole program through ProgramHarness. startWithLoans writes
 * four movies and their loans straight into REELBASE.DB before the program runs. Each test then
 * queues keys with press and type, with pushAction checks between them that are written against
 * the screen the earlier keys leave, and h.run plays the queue. Checks on what was stored reopen
 * the database after the run through loanIn, and h.shown is asked about messages that have since
 * closed.
 */
#include <gtest/gtest.h>

#include "loan_fixture.h"
#include "support/program/program_harness.h"
#include "support/screen_text.h"

// The loans window (Movies, Loans; F8): open loans and the history, narrowed by typing, and
// Enter and F2 on the selected loan.
namespace reelbase::loans {
namespace {

using platform::Key;
using reelbase::testing::ProgramHarness;
using reelbase::testing::screenIs;

// Today is 2026-12-12. ALIEN is out with Anna and overdue, BRAZIL with Bob and due soon,
// CASABLANCA with Carla without a date due; DUNE was lent to Anna before and came back.
std::vector<std::int64_t> startWithLoans(ProgramHarness& h) {
  // The files are installed first, and the database below is opened in the same directory, h.dir,
  // that loanIn later reads the program's changes from.
  h.installFiles();
  std::vector<std::int64_t> rowids;
  // This connection lives only until the function returns, so it is closed before the program
  // starts on the same file.
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  // The DRAMA type is added before any movie, since every movie row made here names it.
  catalogue::openTypes(database).insert(catalogue::TypeRow{"DRAMA"}.toRow());
  for (auto title : {"ALIEN", "BRAZIL", "CASABLANCA", "DUNE"}) {
    rowids.push_back(movies.insert(loans::testing::movieRow(title, "DRAMA").toRow()));
  }
  // Seeks the movie by rowid, reads it back as the seen row, checks the loan fields against the
  // harness clock's today and lends. The loan is returned so that a caller can return it
  // afterwards, as is done for DUNE.
  auto lendMovie = [&](std::size_t index, const char* borrower, const char* lentOn,
                       const char* due) {
    movies.seekRowid(rowids[index]);
    auto seen = catalogue::MovieRow::fromRow(movies.retrieve());
    auto checked = checkLoan({borrower, lentOn, due, ""}, h.clock.today());
    auto result = lend(database, movies, rowids[index], seen, *checked.value);
    EXPECT_EQ(result.outcome, Outcome::Done);
    return result.loan;
  };
  // DUNE is lent and returned before the others, so it appears only in the history; with Anna as
  // borrower, the "ann" filter keeps it there beside ALIEN.
  auto dune = lendMovie(3, "Anna", "2026-10-01", "2026-10-15");
  EXPECT_EQ(returnLoan(database, dune, "2026-10-20"), Outcome::Done);
  // The loans are made in the reverse of the order the window lists them, so the listed order
  // cannot come from the order of lending.
  lendMovie(2, "Carla", "2026-12-05", "");
  lendMovie(1, "Bob", "2026-12-01", "2026-12-15");
  lendMovie(0, "Anna", "2026-11-02", "2026-11-16");
  h.acceptVersionMessage();
  return rowids;
}

// Searches the whole screen text, status line included, so a match is not tied to any one row.
bool onScreen(const ProgramHarness& h, std::string_view text) {
  return h.screen().text().find(text) != std::string::npos;
}

// Opens its own connection after the run; the optional is empty once the movie's loan has been
// returned, which the Enter test relies on.
std::optional<store::Loan> loanIn(ProgramHarness& h, std::int64_t movie) {
  store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
  return loanOf(database, movie);
}

TEST(LoansWindow, OpenLoansThenNarrowedThenTheHistory) {
  ProgramHarness h;
  startWithLoans(h);
  h.press(Key::F8);
  h.terminal.pushAction([&h] {
    // ALIEN, due 2026-11-16 with today 2026-12-12, is the only row with the mark before its title
    // and the one loan counted as overdue on the line under the window; CASABLANCA, with no date
    // due, comes last.
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═════════════════════════════════< Loans >══════════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │                                         │             3 loans open ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                          Borrower             Lent On    Due         ║
 ║!ALIEN                          Anna                 2026-11-02 2026-11-16  ║e
 ║ BRAZIL                         Bob                  2026-12-01 2026-12-15  ║
 ║ CASABLANCA                     Carla                2026-12-05             ║
R║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║         Enter: Return   F2: Due/Note   F4: History   Esc: Leave            ║
 ╚════════════════════════════════════════════════════════════════════════════╝

                     1 loan is overdue: F8 shows the loans)"));
  });
  // Row 7, column 4 is the start of the first list row, ALIEN; a black background there is how the
  // selection is checked.
  h.terminal.pushAction([&h] {  // the first loan is selected
    EXPECT_EQ(h.screen().at(7, 4).bg, platform::colour::Black);
  });
  // "ann" keeps only Anna's loan, and the count changes to the singular "1 loan open".
  h.type("ann");
  h.terminal.pushAction([&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═════════════════════════════════< Loans >══════════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │ann                                      │              1 loan open ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                          Borrower             Lent On    Due         ║
 ║!ALIEN                          Anna                 2026-11-02 2026-11-16  ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║         Enter: Return   F2: Due/Note   F4: History   Esc: Leave            ║
 ╚════════════════════════════════════════════════════════════════════════════╝

                     1 loan is overdue: F8 shows the loans)"));
  });
  // F4 keeps the typed "ann" and switches to all loans: the returned DUNE joins ALIEN, a Returned
  // column appears, the count drops the word "open", and the F4 hint turns to "Open loans".
  h.press(Key::F4);
  h.terminal.pushAction([&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔═════════════════════════════< Loans: History >═════════════════════════════╗
 ║       ┌─────────────────────────────────────────┐                          ║
 ║ Find: │ann                                      │                  2 loans ║
 ║       └─────────────────────────────────────────┘                          ║
 ║ Title                    Borrower         Lent On    Due        Returned   ║
 ║!ALIEN                    Anna             2026-11-02 2026-11-16            ║e
 ║ DUNE                     Anna             2026-10-01 2026-10-15 2026-10-20 ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║        Enter: Return   F2: Due/Note   F4: Open loans   Esc: Leave          ║
 ╚════════════════════════════════════════════════════════════════════════════╝

                     1 loan is overdue: F8 shows the loans)"));
  });
  // Escape leaves the window; the queued checks above run only once run plays the queue.
  h.press(Key::Escape);
  h.run();
}

// Typing is matched as the find matches it: case and accents aside, in borrower or title.
TEST(LoansWindow, NarrowingIgnoresCaseAndAccents) {
  // Each typed text differs from the stored one by case and an accent; the first can match only a
  // borrower, the second only a title.
  const std::pair<const char*, const char*> cases[] = {
      {"CÁRLA", "CASABLANCA"},  // the borrower Carla
      {"brazíl", "BRAZIL"},     // a title
  };
  for (const auto& [typed, listed] : cases) {
    // A fresh harness and database for each case, so nothing typed or stored in the first case
    // reaches the second.
    ProgramHarness h;
    startWithLoans(h);
    h.press(Key::F8);
    h.type(typed);
    h.terminal.pushAction([&h, listed] {
      EXPECT_TRUE(onScreen(h, "1 loan open")) << h.dump();
      // cells reads the first list row from column 4 for the title's length, so the one loan left
      // must be the expected movie.
      EXPECT_EQ(h.cells(7, 4, static_cast<int>(std::string_view(listed).size())), listed);
    });
    h.press(Key::Escape);
    h.run();
  }
}

// Enter on the selected loan asks first and returns it only on Yes; the list then holds it no
// more.
TEST(LoansWindow, EnterReturnsTheSelectedLoanAfterTheQuestion) {
  // Runs once declining and once accepting, with everything else the same.
  for (bool yes : {false, true}) {
    ProgramHarness h;
    auto rowids = startWithLoans(h);
    h.press(Key::F8);
    // One Down moves the selection from ALIEN, the first row, to BRAZIL.
    h.press(Key::Down);  // BRAZIL
    h.press(Key::Enter);
    // The yes case presses Enter alone, so the question's default answer is the one that returns;
    // Tab moves to the other answer.
    if (!yes) h.press(Key::Tab);
    h.press(Key::Enter);
    h.terminal.pushAction([&h, yes] {
      // With Yes, BRAZIL leaves the open list and the count goes from 3 to 2; with No both stay as
      // they were.
      EXPECT_EQ(onScreen(h, "BRAZIL "), !yes);
      EXPECT_TRUE(onScreen(h, yes ? "2 loans open" : "3 loans open"));
    });
    h.press(Key::Escape);
    h.run();
    // Checked after the run, when the question is gone, so these look at text shown during it: the
    // selected loan's borrower and title.
    EXPECT_TRUE(h.shown("Has Bob returned"));
    EXPECT_TRUE(h.shown("BRAZIL?"));
    // The stored loan on BRAZIL, rowids[1], must be gone exactly when the answer was Yes.
    EXPECT_EQ(loanIn(h, rowids[1]).has_value(), !yes);
  }
}

// F2 changes the date due and the note: a date in another shape is read and shown before it
// is stored, a date before the loan's is refused; in the history a returned loan is not changed.
TEST(LoansWindow, F2ChangesTheDueDateAndTheNote) {
  ProgramHarness h;
  auto rowids = startWithLoans(h);
  h.press(Key::F8);
  h.press(Key::F2);  // ALIEN
  // Home then Ctrl+End clears the date due from its start, so the typed text replaces it.
  h.press(Key::Home);
  h.press(Key::CtrlEnd);
  // 01.11.2026 is 2026-11-01, one day before ALIEN was lent on 2026-11-02, so it is refused with
  // the message checked at the end.
  h.type("01.11.2026");
  h.press(Key::Enter);
  h.press(Key::Enter);  // OK to the refusal; the form again
  h.press(Key::Home);
  h.press(Key::CtrlEnd);
  // 20.12.2026 is accepted, but the form first shows it read as 2026-12-20 and waits for OK before
  // storing.
  h.type("20.12.2026");
  // Tab moves from the date due to the note.
  h.press(Key::Tab);
  h.type("Extended");
  h.press(Key::Enter);
  h.press(Key::Enter);  // OK to the reading; the form again, the date rewritten
  // After the reading, the due field on row 11 from column 17 holds the rewritten form, not what
  // was typed.
  h.terminal.pushAction([&h] { EXPECT_EQ(h.cells(11, 17, 10), "2026-12-20"); });
  // This Enter stores the change.
  h.press(Key::Enter);
  h.terminal.pushAction([&h] {  // ALIEN is no longer overdue and comes after BRAZIL
    EXPECT_EQ(h.cells(7, 4, 6), "BRAZIL");
    // The second row shows the new date due and no mark, since 2026-12-20 falls after today's
    // 2026-12-12 and after BRAZIL's 2026-12-15.
    EXPECT_EQ(h.row(8),
              " ║ ALIEN                          Anna                 2026-11-02 2026-12-20  ║ ");
  });
  // In the history, End selects DUNE, whose loan was returned; F2 on it must open no Change Loan
  // form.
  h.press(Key::F4);
  h.press(Key::End);  // DUNE, returned
  h.press(Key::F2);
  h.terminal.pushAction([&h] { EXPECT_FALSE(onScreen(h, "Change Loan")); });
  h.press(Key::Escape);
  h.run();
  // The refusal names both dates, so the reader sees which date the date due was compared with.
  EXPECT_TRUE(h.shown("date due 2026-11-01 is before the date lent 2026-11-02"));
  EXPECT_TRUE(h.shown("date due 20.12.2026 read as 2026-12-20"));
  // The stored loan on ALIEN, rowids[0], holds both the new date and the note.
  auto loan = loanIn(h, rowids[0]);
  ASSERT_TRUE(loan);
  EXPECT_EQ(loan->due, "2026-12-20");
  EXPECT_EQ(loan->note, "Extended");
}

}  // namespace
}  // namespace reelbase::loans
