#pragma once

#include <string>
#include <vector>

#include "reports/engine/layouts.h"

// The loan list's lines and page formats: the loans as the report engine prints them, with the
// lists' page header (page number, date, library name) and a heading that says which loans.
namespace reelbase::reports {

// A loan as the list prints it; the texts are shown text already (no control characters).
struct LoanEntry {
  std::string title;
  std::string borrower;
  std::string lentOn;
  std::string due;
  std::string returned;
  bool overdue = false;
};

enum class LoanSelection { Open, History };

namespace formats {
extern const ReportFormat LoanPrinter;
extern const ReportFormat LoanFile;
}  // namespace formats

// The heading under the title line: "MOVIES LENT OUT" or "LOAN HISTORY", placed as the type
// list places its type.
std::string loanHeadingLine(LoanSelection selection);

// One loan on one line: title, borrower, the dates, and "OVERDUE" where an open loan is.
void sendLoan(ReportOutput& out, std::string_view margin, const LoanEntry& loan);

// Two empty lines and "You have N movies lent out" (or "N loans in your history").
void sendLoanClosingLine(ReportOutput& out, LoanSelection selection, std::int64_t loans);

}  // namespace reelbase::reports
