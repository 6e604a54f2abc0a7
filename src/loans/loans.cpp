/*
 * Checks what the user typed for a loan and carries loans to and from the loan book. The check
 * functions (checkLoan, checkReturnDate, checkChange) only read the input, the stored loan and the
 * date, and collect notes on dates typed in other shapes. The write functions then pass their
 * results to a LoanBook made on the database. Dates are compared as ISO text, which sorts as the
 * days do, and today is the platform date turned into that text.
 */
#include "loans/loans.h"

#include "loans/loan_text.h"
#include "platform/base/text.h"

namespace reelbase::loans {

namespace {

std::string today(platform::Date date) {
  return isoText(dayOf(date));
}

// A typed date as ISO text; `fallback` when nothing is typed; the reading noted when the date
// was typed in another shape.
Checked<std::string> isoDate(std::string_view typed, std::string_view what,
                             std::string_view fallback, std::vector<std::string>& readings) {
  auto text = platform::trimBoth(typed);
  // An empty entry takes `fallback` as it is, without a check: today for a lent or returned date,
  // and "" for no due date.
  if (text.empty()) return {std::string(fallback), {}};
  auto reading = readDate(text);
  if (auto* problem = std::get_if<DateProblem>(&reading)) {
    return {std::nullopt, std::string(what) + ": " + problem->message};
  }
  auto& day = std::get<DateReading>(reading);
  auto iso = isoText(day.day);
  // The note reads, for example, "date lent 13.12.2026 read as 2026-12-13", for the caller to
  // show.
  if (day.reshaped) readings.push_back(std::string(what) + " " + text + " read as " + iso);
  return {iso, {}};
}

const store::MovieColumns& listedColumns() {
  // linesOf takes the three values in this order as title, type and year, so this list and that
  // code must change together.
  static const store::MovieColumns columns{
      std::string(catalogue::MoviesTable),
      {catalogue::movieDefinition()[1].name, catalogue::movieDefinition()[0].name,
       catalogue::movieDefinition()[3].name}};
  return columns;
}

std::vector<LoanLine> linesOf(std::vector<store::Loan> loans, platform::Date date) {
  std::vector<LoanLine> lines;
  lines.reserve(loans.size());
  for (auto& loan : loans) {
    LoanLine line{std::move(loan), {}, {}, {}, false};
    line.title = std::move(line.loan.movieValues[0]);
    line.type = std::move(line.loan.movieValues[1]);
    line.year = std::move(line.loan.movieValues[2]);
    line.loan.movieValues.clear();
    line.overdue = isOverdue(line.loan, date);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

Checked<CheckedLoan> checkLoan(const LoanRequest& request, platform::Date date) {
  CheckedLoan checked;
  auto borrower = checkBorrower(request.borrower);
  if (borrower.problem) return {std::nullopt, *borrower.problem};
  auto note = checkNote(request.note);
  if (note.problem) return {std::nullopt, *note.problem};
  auto lent = isoDate(request.lentOn, "date lent", today(date), checked.readings);
  if (!lent.value) return {std::nullopt, lent.problem};
  // This compares ISO text as strings: "2026-12-14" sorts after "2026-12-13", which refuses a loan
  // dated tomorrow.
  if (*lent.value > today(date))
    return {std::nullopt, "date lent " + *lent.value + " is after today"};
  auto due = isoDate(request.due, "date due", "", checked.readings);
  if (!due.value) return {std::nullopt, due.problem};
  // A due date is optional; when given, it may equal the date lent but not come before it.
  if (!due.value->empty() && *due.value < *lent.value) {
    return {std::nullopt, "date due " + *due.value + " is before the date lent " + *lent.value};
  }
  checked.borrower = std::move(borrower.text);
  checked.note = std::move(note.text);
  checked.lentOn = *lent.value;
  checked.due = *due.value;
  return {std::move(checked), {}};
}

Checked<std::string> checkReturnDate(std::string_view typed, const store::Loan& loan,
                                     platform::Date date, std::vector<std::string>& readings) {
  // The return date defaults to today and must lie between the date lent and today, both included.
  auto on = isoDate(typed, "date returned", today(date), readings);
  if (!on.value) return on;
  if (*on.value < loan.lentOn) {
    return {std::nullopt, "date returned " + *on.value + " is before the date lent " + loan.lentOn};
  }
  if (*on.value > today(date)) {
    return {std::nullopt, "date returned " + *on.value + " is after today"};
  }
  return on;
}

LendResult lend(store::Database& database, store::Table& movies, std::int64_t rowid,
                const catalogue::MovieRow& seen, const CheckedLoan& loan) {
  LendResult result;
  store::LoanBook book(database);
  // The checks and the write happen inside one writeTogether call: the movie must still exist and
  // match the row the user saw, or nothing is lent.
  database.writeTogether([&] {
    movies.seekRowid(rowid);
    if (movies.atEnd()) {
      result.outcome = Outcome::MovieGone;
      return;
    }
    if (movies.retrieve() != seen.toRow()) {
      result.outcome = Outcome::MovieChanged;
      return;
    }
    result.loan = store::Loan{0, rowid, loan.borrower, loan.lentOn, loan.due, {}, loan.note, {}};
    // A refused write means the movie is already out, so the result carries the loan that is
    // already open instead of the new one.
    if (book.lend(result.loan) == store::LoanWrite::Refused) {
      result.outcome = Outcome::AlreadyOut;
      result.loan = *book.openLoanOf(rowid);
    }
  });
  return result;
}

Outcome returnLoan(store::Database& database, const store::Loan& loan, std::string_view on) {
  store::LoanBook book(database);
  return book.markReturned(loan.id, on) == store::LoanWrite::Done ? Outcome::Done : Outcome::NotOut;
}

Checked<LoanChange> checkChange(const LoanChange& typed, const store::Loan& loan,
                                std::vector<std::string>& readings) {
  auto note = checkNote(typed.note);
  if (note.problem) return {std::nullopt, *note.problem};
  // An empty due date is passed on as "", and a date that is given is checked against the loan's
  // stored date lent.
  auto due = isoDate(typed.due, "date due", "", readings);
  if (!due.value) return {std::nullopt, due.problem};
  if (!due.value->empty() && *due.value < loan.lentOn) {
    return {std::nullopt, "date due " + *due.value + " is before the date lent " + loan.lentOn};
  }
  return {LoanChange{*due.value, note.text}, {}};
}

Outcome changeLoan(store::Database& database, const store::Loan& loan, const LoanChange& checked) {
  store::LoanBook book(database);
  return book.change(loan.id, checked.due, checked.note) == store::LoanWrite::Done
             ? Outcome::Done
             : Outcome::NotOut;
}

std::vector<LoanLine> openLoans(store::Database& database, platform::Date date) {
  return linesOf(store::LoanBook(database).openLoans(listedColumns()), date);
}

std::vector<LoanLine> loanHistory(store::Database& database, platform::Date date) {
  return linesOf(store::LoanBook(database).history(listedColumns()), date);
}

std::optional<store::Loan> loanOf(store::Database& database, std::int64_t movie) {
  return store::LoanBook(database).openLoanOf(movie);
}

std::int64_t overdueCount(store::Database& database, platform::Date date) {
  return store::LoanBook(database).overdueCount(today(date));
}

std::vector<std::string> borrowersUsed(store::Database& database) {
  return store::LoanBook(database).borrowers();
}

std::unordered_map<std::int64_t, store::Loan> openLoansByMovie(store::Database& database) {
  std::unordered_map<std::int64_t, store::Loan> loans;
  // No movie columns are asked for, since only the loans are wanted. emplace keeps the first loan
  // it meets for each movie.
  store::MovieColumns none{std::string(catalogue::MoviesTable), {}};
  for (auto& loan : store::LoanBook(database).openLoans(none)) {
    auto movie = loan.movie;
    loans.emplace(movie, std::move(loan));
  }
  return loans;
}

void recordLoan(store::Database& database, std::int64_t movie, const CheckedLoan& loan) {
  // Writes straight to the loan book, without the checks on the movie that lend makes.
  store::Loan stored{0, movie, loan.borrower, loan.lentOn, loan.due, {}, loan.note, {}};
  store::LoanBook(database).lend(stored);
}

bool isOverdue(const store::Loan& loan, platform::Date date) {
  // Only open loans with a due date can be overdue, and only from the day after that date, so a
  // loan due today is not overdue.
  return loan.returned.empty() && !loan.due.empty() && loan.due < today(date);
}

}  // namespace reelbase::loans
