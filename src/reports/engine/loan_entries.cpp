/*
 * Reads the open loans or the whole loan history as of `today` and turns each line into a
 * LoanEntry. The title loses its trailing blanks first, and every text goes through `shownText`.
 * The overdue flag is copied as read.
 */
#include "reports/engine/loan_entries.h"

#include "loans/loan_text.h"
#include "loans/loans.h"
#include "platform/base/text.h"

namespace reelbase::reports {

std::vector<LoanEntry> loanEntries(store::Database& database, platform::Date today,
                                   LoanSelection selection) {
  auto lines = selection == LoanSelection::Open ? loans::openLoans(database, today)
                                                : loans::loanHistory(database, today);
  std::vector<LoanEntry> entries;
  entries.reserve(lines.size());
  for (const auto& line : lines) {
    entries.push_back({loans::shownText(platform::trimRight(line.title)),
                       loans::shownText(line.loan.borrower), loans::shownText(line.loan.lentOn),
                       loans::shownText(line.loan.due), loans::shownText(line.loan.returned),
                       line.overdue});
  }
  return entries;
}

}  // namespace reelbase::reports
