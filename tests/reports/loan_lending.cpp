/*
 * Builds loans in a report fixture's catalogue for the loan-list tests. lendAll opens the
 * fixture's database and finds each movie by title. It checks each lending against a fixed today,
 * lends it, and returns it when a return date is given. storeRawBorrower writes a loan straight
 * through store::LoanBook, skipping those checks. fourLoans uses both to lend four movies, leaving
 * four loans open and one returned. Each helper closes every table before it ends.
 */
#include "loan_lending.h"

#include <gtest/gtest.h>

#include "loans/loans.h"
#include "loans/movie_lookup.h"

namespace reelbase::reports::testing {

void lendAll(ReportFixture& f, const std::vector<Lending>& lendings) {
  store::Database database(f.dir / "REELBASE.DB", store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  for (const auto& lending : lendings) {
    // Exactly one movie must match, so titles in a fixture's catalogue have to be unique.
    auto match = loans::moviesTitled(movies, lending.title, {});
    ASSERT_EQ(match.size(), 1u) << lending.title;
    // The fixed date matches the fixture clock's 2024-04-09, so due dates are checked against the
    // same today the reports use.
    auto checked = loans::checkLoan({lending.borrower, lending.lentOn, lending.due, ""},
                                    platform::Date{2024, 4, 9});
    ASSERT_TRUE(checked.value) << checked.problem;
    // The loan that lend returns is the one returnLoan closes below.
    auto result = loans::lend(database, movies, match[0].rowid, match[0].row, *checked.value);
    ASSERT_EQ(result.outcome, loans::Outcome::Done) << lending.title;
    // An empty return date leaves the loan open.
    if (!lending.returned.empty()) {
      ASSERT_EQ(loans::returnLoan(database, result.loan, lending.returned), loans::Outcome::Done);
    }
  }
  database.closeAll();
}

namespace {

// Stored without the checks, as another program may store it.
void storeRawBorrower(ReportFixture& f, std::string_view title, std::string borrower) {
  store::Database database(f.dir / "REELBASE.DB", store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  auto match = loans::moviesTitled(movies, title, {});
  ASSERT_EQ(match.size(), 1u);
  // Only the movie's rowid, the borrower and the lent date are set; the other fields are left zero
  // or empty.
  store::Loan loan{0, match[0].rowid, std::move(borrower), "2024-04-08", "", {}, "", {}};
  ASSERT_EQ(store::LoanBook(database).lend(loan), store::LoanWrite::Done);
  database.closeAll();
}

}  // namespace

void fourLoans(ReportFixture& f) {
  f.addFilms({film("DRAMA", "THE LONG ROAD"), film("DRAMA", "A RIVER STORY"),
              film("SCIFICTION", "THE EXTRAORDINARY VOYAGE OF THE STARSHIP"),
              film("WESTERN", "TRAIL 001")});
  lendAll(f, {
                 {"A RIVER STORY", "Dan", "2024-01-05", "2024-01-19", "2024-01-20"},
                 {"THE LONG ROAD", "Anna", "2024-03-01", "2024-03-15", ""},
                 {"A RIVER STORY", "Bob Lee", "2024-04-01", "2024-04-15", ""},
                 {"THE EXTRAORDINARY VOYAGE OF THE STARSHIP", "Carla María Fernández Ortega",
                  "2024-04-02", "", ""},
             });
  // The borrower's control bytes go in unchecked, so the list sees them as stored.
  storeRawBorrower(f, "TRAIL 001", "Eve\x1b[2J");
}

}  // namespace reelbase::reports::testing
