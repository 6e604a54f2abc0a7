#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "golden.h"
#include "loans/loans.h"
#include "loans/movie_lookup.h"
#include "report_fixture.h"
#include "reports/reports.h"

// Byte-exact loan lists through the lists' engine: the open loans on the printer, the whole
// history in a file, and a list long enough for a second page. Today is 2024-04-09.
namespace reelbase::reports::testing {
namespace {

using platform::Key;

struct Lending {
  std::string title;
  std::string borrower;
  std::string lentOn;
  std::string due;
  std::string returned;  // empty: still out
};

// Lends through the loans engine, as the screen and the command line do.
void lendAll(ReportFixture& f, const std::vector<Lending>& lendings) {
  store::Database database(f.dir / "REELBASE.DB", store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  for (const auto& lending : lendings) {
    auto match = loans::moviesTitled(movies, lending.title, {});
    ASSERT_EQ(match.size(), 1u) << lending.title;
    auto checked = loans::checkLoan({lending.borrower, lending.lentOn, lending.due, ""},
                                    platform::Date{2024, 4, 9});
    ASSERT_TRUE(checked.value) << checked.problem;
    auto result = loans::lend(database, movies, match[0].rowid, match[0].row, *checked.value);
    ASSERT_EQ(result.outcome, loans::Outcome::Done) << lending.title;
    if (!lending.returned.empty()) {
      ASSERT_EQ(loans::returnLoan(database, result.loan, lending.returned), loans::Outcome::Done);
    }
  }
  database.closeAll();
}

// A borrower another program stored with an escape sequence in the name: printed as "?".
void storeRawBorrower(ReportFixture& f, std::string_view title, std::string borrower) {
  store::Database database(f.dir / "REELBASE.DB", store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  auto match = loans::moviesTitled(movies, title, {});
  ASSERT_EQ(match.size(), 1u);
  store::Loan loan{0, match[0].rowid, std::move(borrower), "2024-04-08", "", {}, "", {}};
  ASSERT_EQ(store::LoanBook(database).lend(loan), store::LoanWrite::Done);
  database.closeAll();
}

// Four movies: one overdue with Anna, one out with Bob (lent twice: Dan brought it back), a
// 40-character title with a long borrower's name and no date due, one lent to an odd name.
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
  storeRawBorrower(f, "TRAIL 001", "Eve\x1b[2J");
}

struct LoanCase {
  const char* name;
  std::vector<Key> keys;
  bool printer;
  std::function<void(ReportFixture&)> setup;
};

class LoanListGolden : public ::testing::TestWithParam<LoanCase> {};

TEST_P(LoanListGolden, MatchesGoldenBytes) {
  const LoanCase& c = GetParam();
  ReportFixture f;
  c.setup(f);
  for (Key key : c.keys) f.press(key);
  loanList(f.context());
  EXPECT_EQ(f.terminal.pending(), 0u);
  if (c.printer) {
    EXPECT_TRUE(f.shown("Sent to /")) << f.screenText();
  }
  expectGolden(c.name, c.printer ? f.printed() : f.file("MOVIES.LST"));
}

// Keys: Open (Enter) or History (Tab, Enter); then Print (Enter) and OK on "Sent to", or File
// (Tab, Enter) and Enter in the file dialog.
const LoanCase Cases[] = {
    {"loan_list_printer", {Key::Enter, Key::Enter, Key::Enter}, true, fourLoans},
    {"loan_history_file", {Key::Tab, Key::Enter, Key::Tab, Key::Enter, Key::Enter}, false,
     fourLoans},
    // 49 loans fill the first page; the 50th starts page 2 under the header again.
    {"loan_list_page_break",
     {Key::Enter, Key::Tab, Key::Enter, Key::Enter},
     false,
     [](ReportFixture& f) {
       auto films = numberedFilms("WAR", "BATTLE", 50);
       f.addFilms(films);
       std::vector<Lending> lendings;
       for (const auto& film : films) {
         lendings.push_back({film.title, "Friend", "2024-04-01", "2024-04-29", ""});
       }
       lendAll(f, lendings);
     }},
};

INSTANTIATE_TEST_SUITE_P(Loans, LoanListGolden, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no loan to list nothing is printed or written: the notice says so.
TEST(LoanList, NothingToListIsTold) {
  ReportFixture f;
  f.addFilms({film("DRAMA", "THE LONG ROAD")});
  f.press(Key::Enter);  // Open
  f.press(Key::Enter);  // OK on the notice
  loanList(f.context());
  EXPECT_TRUE(f.shown("There are no loans to list."));
  EXPECT_FALSE(f.printerUsed());
  EXPECT_FALSE(f.dir.exists("MOVIES.LST"));
}

}  // namespace
}  // namespace reelbase::reports::testing
