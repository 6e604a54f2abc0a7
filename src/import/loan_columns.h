#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "import/csv_reader.h"
#include "loans/loans.h"

// The export's loan columns ("Lent To", "Lent On", "Due") in a file to import: a movie the
// import adds is lent as its row says. A file without them changes no loan.
namespace reelbase::importer {

struct LoanColumns {
  std::optional<std::size_t> borrower;
  std::optional<std::size_t> lentOn;
  std::optional<std::size_t> due;

  bool any() const { return borrower || lentOn || due; }
  bool holds(std::size_t column) const {
    return column == borrower || column == lentOn || column == due;
  }
};

// The columns whose headings are the loan columns' names (matched without regard to case and
// surrounding blanks); the first of each.
LoanColumns findLoanColumns(const std::vector<std::string>& headings);

// The loan a record names, checked as a loan typed on the screen is; none when its borrower
// is empty (dates without a borrower are refused).
struct RecordLoan {
  std::optional<loans::CheckedLoan> loan;
  std::string refusal;  // why the row is refused ("" when it is not)
};
RecordLoan loanOfRecord(const LoanColumns& columns, const CsvRecord& record, platform::Date today);

}  // namespace reelbase::importer
