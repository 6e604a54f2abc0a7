#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/schema.h"
#include "loans/loan_date.h"
#include "platform/store/loan_book.h"
#include "platform/store/table_store.h"

// Lending and returning movies, without a screen: the checks of what was typed, the rules for
// two programs on one catalogue, and the lists. The screen and the command line both use it.
namespace reelbase::loans {

// The loan period a new loan gets when no date due is given.
inline constexpr int DefaultLoanDays = 14;

// A loan as typed: dates in any shape readDate takes; an empty date lent is today, an empty
// date due is none.
struct LoanRequest {
  std::string borrower;
  std::string lentOn;
  std::string due;
  std::string note;
};

// A request that passed its checks, in the form it is stored; `readings` tell how dates typed
// in another shape were read ("13.12.2026 read as 2026-12-13").
struct CheckedLoan {
  std::string borrower;
  std::string lentOn;
  std::string due;
  std::string note;
  std::vector<std::string> readings;
};

// Either the checked value or why it is refused.
template <typename T>
struct Checked {
  std::optional<T> value;
  std::string problem;
};

Checked<CheckedLoan> checkLoan(const LoanRequest& request, platform::Date today);

// A date typed for a return (empty: today) checked against the loan: not before it was lent,
// not after today.
Checked<std::string> checkReturnDate(std::string_view typed, const store::Loan& loan,
                                     platform::Date today, std::vector<std::string>& readings);

enum class Outcome {
  Done,
  AlreadyOut,    // the movie is out already (see `loan`)
  MovieChanged,  // another program changed the movie since it was read
  MovieGone,     // another program deleted it
  NotOut,        // the loan was ended meanwhile (another program returned it)
};

struct LendResult {
  Outcome outcome = Outcome::Done;
  store::Loan loan;  // the new loan, or the loan that holds the movie
};

// Lends the movie `rowid` of `movies`, which was read as `seen`, in one transaction: only while
// the movie still holds those values and is not out. The table's current row moves.
LendResult lend(store::Database& database, store::Table& movies, std::int64_t rowid,
                const catalogue::MovieRow& seen, const CheckedLoan& loan);

// Ends the loan on `on` (ISO text); NotOut when it has ended already.
Outcome returnLoan(store::Database& database, const store::Loan& loan, std::string_view on);

// Changes the due date (typed, empty: none) and the note of an open loan.
struct LoanChange {
  std::string due;
  std::string note;
};
Checked<LoanChange> checkChange(const LoanChange& typed, const store::Loan& loan,
                                std::vector<std::string>& readings);
Outcome changeLoan(store::Database& database, const store::Loan& loan, const LoanChange& checked);

// A loan with what the lists show of its movie.
struct LoanLine {
  store::Loan loan;
  std::string title;
  std::string type;
  std::string year;
  bool overdue = false;
};

// Open loans by date due, overdue ones first, those without a date due last.
std::vector<LoanLine> openLoans(store::Database& database, platform::Date today);
// Every loan, returned ones too, the latest lent first.
std::vector<LoanLine> loanHistory(store::Database& database, platform::Date today);
std::optional<store::Loan> loanOf(store::Database& database, std::int64_t movie);
std::int64_t overdueCount(store::Database& database, platform::Date today);
// The names lent to before, the latest first.
std::vector<std::string> borrowersUsed(store::Database& database);

bool isOverdue(const store::Loan& loan, platform::Date today);

// The export's and the import's columns of a movie's open loan.
inline constexpr std::array<std::string_view, 3> LoanColumnNames = {"Lent To", "Lent On", "Due"};

// The open loan of every movie that is out, by the movie's rowid.
std::unordered_map<std::int64_t, store::Loan> openLoansByMovie(store::Database& database);

// Records a checked loan of a movie that was just added (an import): no check of the movie.
void recordLoan(store::Database& database, std::int64_t movie, const CheckedLoan& loan);

}  // namespace reelbase::loans
