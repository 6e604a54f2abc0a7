/*
 * Tests the loan store on real SQLite files made by LoanCatalogue. It checks that
 * completeCatalogue adds the Loans table and its two indexes in one commit and leaves the rest
 * alone, how dates are stored, and the order of open loans and of the history. It checks that
 * lend, returnLoan and loanOf refuse or report correctly when two Database connections on one file
 * change the same movie or loan. It also checks that a restore brings back the backup's loans,
 * that a catalogue without the table reads as having none, and that asking for loans during an
 * index walk leaves the walk intact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "loan_fixture.h"
#include "platform/base/text.h"
#include "platform/store/database_copy.h"
#include "restore/restore.h"
#include "support/sqlite_dump.h"

namespace reelbase::loans {
namespace {

using namespace loans::testing;
using reelbase::testing::dumpDatabase;
using reelbase::testing::integrityOf;
using reelbase::testing::sqlRows;

// Drops every dump line that mentions "Loan", so the dump after completion can be compared with
// the dump from before.
std::string withoutLoans(const std::string& dump) {
  std::istringstream lines(dump);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Loan") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

TEST(LoanStore, CatalogueOfTheVersionBeforeGainsTheTableInOneTransaction) {
  LoanCatalogue catalogue;
  auto before = dumpDatabase(catalogue.file);
  ASSERT_EQ(before.find("Loan"), std::string::npos);
  {
    store::Database database(catalogue.file);
    catalogue::completeCatalogue(database);
    // Exactly one commit adds the table and both indexes together.
    EXPECT_EQ(database.commits(), 1u);
    catalogue::completeCatalogue(database);  // a complete catalogue is left alone
    EXPECT_EQ(database.commits(), 1u);
  }
  auto after = dumpDatabase(catalogue.file);
  // Apart from the loan lines, schema and data are unchanged.
  EXPECT_EQ(withoutLoans(after), before);
  EXPECT_EQ(
      sqlRows(catalogue.file,
              "SELECT type, name FROM sqlite_schema WHERE name LIKE 'Loan%' ORDER BY name"),
      (std::vector<std::string>{"index|LoanDueIndex", "index|LoanMovieIndex", "table|Loans"}));
  EXPECT_EQ(integrityOf(catalogue.file), "ok");
  // The file is still one the store opens (a program without loans opens it the same way).
  store::Database again(catalogue.file);
  // The four movies of LoanCatalogue's default list are all still there.
  EXPECT_EQ(catalogue::openMovies(again).rowCount(), 4);
}

TEST(LoanStore, DatesAreIsoTextAndEmptyWhenMissing) {
  LoanCatalogue catalogue;
  // The first lend also creates the table; the dotted due date is stored as ISO text.
  ASSERT_EQ(catalogue.lend(0, "Anna Łukasiewicz", "2026-11-02", "16.11.2026").outcome,
            Outcome::Done);
  // A missing return date and a missing note are stored empty, as the two trailing fields show.
  EXPECT_EQ(
      sqlRows(catalogue.file, "SELECT MOVIEID, BORROWER, LENTON, DUE, RETURNED, NOTE FROM Loans"),
      (std::vector<std::string>{std::to_string(catalogue.rowids[0]) +
                                "|Anna Łukasiewicz|2026-11-02|2026-11-16||"}));
}

TEST(LoanStore, OpenLoansByDueOverdueFirstAndHistoryLatestFirst) {
  LoanCatalogue catalogue;
  catalogue.lend(0, "Anna", "2026-12-01", "2026-12-20");
  catalogue.lend(1, "Bob", "2026-11-01", "2026-11-15");
  catalogue.lend(2, "Carl", "2026-12-10");  // no date due: last
  catalogue.lend(3, "anna", "2026-12-05", "2026-12-12");
  store::Database database(catalogue.file, store::Sync::Off);
  // Ordered by date due: BRAZIL and DUNE are due before today, so they come first and are overdue;
  // ALIEN follows, and CASABLANCA, with no date due, comes last.
  auto open = openLoans(database, Today);
  EXPECT_EQ(titlesOf(open), (std::vector<std::string>{"BRAZIL", "DUNE", "ALIEN", "CASABLANCA"}));
  std::vector<bool> overdue;
  for (const auto& line : open) overdue.push_back(line.overdue);
  EXPECT_EQ(overdue, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(overdueCount(database, Today), 2);

  // Returning BRAZIL takes it out of the open loans but keeps it in the history.
  ASSERT_EQ(returnLoan(database, open[0].loan, "2026-12-11"), Outcome::Done);
  EXPECT_EQ(titlesOf(openLoans(database, Today)),
            (std::vector<std::string>{"DUNE", "ALIEN", "CASABLANCA"}));
  auto history = loanHistory(database, Today);
  // The history runs by date lent, latest first, returned loans included: CASABLANCA, DUNE, ALIEN,
  // then BRAZIL.
  EXPECT_EQ(titlesOf(history), (std::vector<std::string>{"CASABLANCA", "DUNE", "ALIEN", "BRAZIL"}));
  EXPECT_EQ(history.back().loan.returned, "2026-12-11");
  EXPECT_FALSE(history.back().overdue);  // returned: no longer overdue
  // Names as typed, the latest loan first, each once.
  EXPECT_EQ(borrowersUsed(database), (std::vector<std::string>{"Carl", "anna", "Anna", "Bob"}));
}

TEST(LoanStore, OneOpenLoanPerMovieAndTheSecondLenderIsToldWhoHasIt) {
  LoanCatalogue catalogue;
  ASSERT_EQ(catalogue.lend(0, "Anna", "2026-12-01").outcome, Outcome::Done);
  // The refused lender is handed the loan that holds the movie.
  auto second = catalogue.lend(0, "Bob", "2026-12-02");
  EXPECT_EQ(second.outcome, Outcome::AlreadyOut);
  EXPECT_EQ(second.loan.borrower, "Anna");
  // The refused lend added no row.
  EXPECT_EQ(sqlRows(catalogue.file, "SELECT count(*) FROM Loans"), std::vector<std::string>{"1"});
}

// Two programs on one catalogue: each read the movie (and the loan) before the other wrote.
TEST(LoanStore, TwoProgramsLendingAndReturningTheSameMovie) {
  LoanCatalogue catalogue;
  // Two connections on one file stand for two programs.
  store::Database one(catalogue.file, store::Sync::Off);
  store::Database two(catalogue.file, store::Sync::Off);
  auto& moviesOne = catalogue::openMovies(one);
  moviesOne.seekRowid(catalogue.rowids[0]);
  // Program one reads the movie before program two lends it.
  auto seenByOne = catalogue::MovieRow::fromRow(moviesOne.retrieve());

  ASSERT_EQ(catalogue.lend(two, 0, "Bob", "2026-12-01").outcome, Outcome::Done);
  auto checked = checkLoan({"Anna", "", "", ""}, Today);
  // Program one's lend is checked against what is stored now, not against what it read, so it
  // learns that Bob has the movie.
  auto late = lend(one, moviesOne, catalogue.rowids[0], seenByOne, *checked.value);
  EXPECT_EQ(late.outcome, Outcome::AlreadyOut);
  EXPECT_EQ(late.loan.borrower, "Bob");

  // Both programs read the open loan before either one returns it.
  auto loanSeenByOne = loanOf(one, catalogue.rowids[0]);
  auto loanSeenByTwo = loanOf(two, catalogue.rowids[0]);
  ASSERT_TRUE(loanSeenByOne && loanSeenByTwo);
  EXPECT_EQ(returnLoan(two, *loanSeenByTwo, "2026-12-10"), Outcome::Done);
  // The second return finds the loan no longer open and leaves the first return date in place.
  EXPECT_EQ(returnLoan(one, *loanSeenByOne, "2026-12-13"), Outcome::NotOut);
  EXPECT_EQ(sqlRows(catalogue.file, "SELECT RETURNED FROM Loans"),
            std::vector<std::string>{"2026-12-10"});
}

TEST(LoanStore, MovieChangedOrDeletedByAnotherProgramIsNotLent) {
  LoanCatalogue catalogue;
  store::Database one(catalogue.file, store::Sync::Off);
  store::Database two(catalogue.file, store::Sync::Off);
  auto& moviesOne = catalogue::openMovies(one);
  auto checked = checkLoan({"Anna", "", "", ""}, Today);
  // The first round changes ALIEN's stored row and the second removes BRAZIL, each after program
  // one has read it.
  for (auto [index, change] : {std::pair{0, "update"}, std::pair{1, "delete"}}) {
    SCOPED_TRACE(change);
    moviesOne.seekRowid(catalogue.rowids[index]);
    auto seen = catalogue::MovieRow::fromRow(moviesOne.retrieve());
    auto& moviesTwo = catalogue::openMovies(two);
    moviesTwo.seekRowid(catalogue.rowids[index]);
    if (std::string(change) == "update") {
      ASSERT_TRUE(moviesTwo.update(movieRow("ALIENS", "DRAMA").toRow()));
    } else {
      ASSERT_TRUE(moviesTwo.remove());
    }
    auto result = lend(one, moviesOne, catalogue.rowids[index], seen, *checked.value);
    // A row that no longer matches what was read gives MovieChanged, and a missing row gives
    // MovieGone.
    EXPECT_EQ(result.outcome, index == 0 ? Outcome::MovieChanged : Outcome::MovieGone);
  }
  // Both lends were refused before anything was written, so not even the Loans table exists.
  EXPECT_TRUE(loanHistory(one, Today).empty());
  // Nothing written, not even the table.
  EXPECT_EQ(sqlRows(catalogue.file, "SELECT count(*) FROM sqlite_schema WHERE name = 'Loans'"),
            std::vector<std::string>{"0"});
}

TEST(LoanStore, LoanFollowsItsMovieThroughAChangedTitleAndType) {
  LoanCatalogue catalogue;
  ASSERT_EQ(catalogue.lend(2, "Anna", "2026-12-01").outcome, Outcome::Done);
  store::Database database(catalogue.file, store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  catalogue::useIndex(movies, catalogue::TitleIndex);
  movies.seekRowid(catalogue.rowids[2]);
  ASSERT_TRUE(movies.update(movieRow("A CASABLANCA", "CLASSIC").toRow()));
  // The open loan is joined to the movie's current row, so it shows the new title and type.
  auto open = openLoans(database, Today);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(platform::trimRight(open[0].title), "A CASABLANCA");
  EXPECT_EQ(platform::trimRight(open[0].type), "CLASSIC");
  EXPECT_EQ(open[0].loan.borrower, "Anna");
}

// The backup is a page copy of the file: its loans come back with it.
TEST(LoanStore, RestoreBringsBackTheLoansOfTheBackup) {
  LoanCatalogue catalogue;
  reelbase::testing::TempDir backup;
  ASSERT_EQ(catalogue.lend(1, "Anna", "2026-12-01").outcome, Outcome::Done);
  // The backup copy is taken while BRAZIL is out with Anna.
  store::copyDatabase(catalogue.file, backup / "REELBASE.DB", {"REELBASE.DB", "A:REELBASE.DB"});
  {
    // After the backup, BRAZIL is returned and DUNE is lent; the restore must undo both changes.
    store::Database database(catalogue.file, store::Sync::Off);
    ASSERT_EQ(returnLoan(database, *loanOf(database, catalogue.rowids[1]), "2026-12-12"),
              Outcome::Done);
    catalogue.lend(database, 3, "Bob", "2026-12-12");
  }
  auto plan = restore::planRestore(catalogue.dir.path(), backup.path(), "A:");
  // The restore runs only on a plan judged Usable; otherwise its cause is printed.
  ASSERT_EQ(plan.verdict, restore::BackupVerdict::Usable) << plan.cause;
  restore::restoreFromBackup(plan);
  store::Database database(catalogue.file, store::Sync::Off);
  auto open = openLoans(database, Today);
  // Only BRAZIL is open again, with no return date, and DUNE's later loan is gone.
  EXPECT_EQ(titlesOf(open), std::vector<std::string>{"BRAZIL"});
  EXPECT_EQ(open.at(0).loan.returned, "");
}

TEST(LoanStore, CatalogueWithoutTheTableHasNoLoans) {
  LoanCatalogue catalogue;
  store::Database database(catalogue.file, store::Sync::Off);
  // Without the table, every reader answers empty or zero and creates nothing.
  EXPECT_TRUE(openLoans(database, Today).empty());
  EXPECT_FALSE(loanOf(database, catalogue.rowids[0]));
  EXPECT_EQ(overdueCount(database, Today), 0);
  EXPECT_EQ(database.commits(), 0u);  // reading made nothing
}

// Look asks for the loan of every movie it steps to: the asking leaves the walk in its order,
// and a loan another program makes meanwhile (the table made only then) is seen at once.
TEST(LoanStore, LoanAskedAtEachStepOfAWalkSeesLoansMadeMeanwhile) {
  LoanCatalogue catalogue;
  store::Database one(catalogue.file, store::Sync::Off);
  store::Database two(catalogue.file, store::Sync::Off);
  auto& movies = catalogue::openMovies(one);
  catalogue::useIndex(movies, catalogue::TitleIndex);
  std::vector<std::int64_t> plain;
  // First a walk with no loan lookups, to record the index order.
  for (movies.moveFirst(); !movies.atEnd(); movies.moveNext()) plain.push_back(movies.rowid());

  std::vector<std::int64_t> walked;
  std::vector<std::string> lentTo;
  for (movies.moveFirst(); !movies.atEnd(); movies.moveNext()) {
    walked.push_back(movies.rowid());
    // At the second step, program two lends ALIEN, creating the Loans table while program one is
    // in the middle of its walk.
    if (walked.size() == 2) {
      ASSERT_EQ(catalogue.lend(two, 0, "Bob", "2026-12-01").outcome, Outcome::Done);
    }
    auto loan = loanOf(one, movies.rowid());
    lentTo.push_back(loan ? loan->borrower : "-");
  }
  // Asking for loans at each step left the order of the walk unchanged.
  EXPECT_EQ(walked, plain);
  EXPECT_EQ(loanOf(one, catalogue.rowids[0])->borrower, "Bob");
  auto bob = std::count(lentTo.begin(), lentTo.end(), "Bob");
  auto at = std::find(plain.begin(), plain.end(), catalogue.rowids[0]) - plain.begin();
  // The lend happens at position 1, before that step asks, so Bob is seen only when ALIEN sits at
  // position 1 or later. For example, if ALIEN is at position 0, it was asked about before the
  // lend and shows no borrower.
  EXPECT_EQ(bob, at >= 1 ? 1 : 0);  // seen from the step it was made at on
}

}  // namespace
}  // namespace reelbase::loans
