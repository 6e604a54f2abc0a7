/*
 * Finds the loan columns by their headings and turns a record's values in them into a checked loan
 * or a refusal reason. A record whose three loan values are all blank gives an empty RecordLoan:
 * no loan and no refusal.
 */
#include "import/loan_columns.h"

#include "platform/base/text.h"

namespace reelbase::importer {

LoanColumns findLoanColumns(const std::vector<std::string>& headings) {
  LoanColumns columns;
  // The places are paired with LoanColumnNames by index, so their order must match that list's
  // order: borrower, lent on, due.
  std::optional<std::size_t>* places[] = {&columns.borrower, &columns.lentOn, &columns.due};
  for (std::size_t column = 0; column < headings.size(); ++column) {
    auto heading = platform::upperAscii(platform::trimBoth(headings[column]));
    for (std::size_t i = 0; i < loans::LoanColumnNames.size(); ++i) {
      // Only the first column with each name is taken; later columns with the same heading are
      // left alone.
      if (!*places[i] && heading == platform::upperAscii(loans::LoanColumnNames[i])) {
        *places[i] = column;
      }
    }
  }
  return columns;
}

RecordLoan loanOfRecord(const LoanColumns& columns, const CsvRecord& record, platform::Date today) {
  auto value = [&](const std::optional<std::size_t>& column) {
    // A loan column that the file lacks reads as empty.
    return column ? std::string(record.field(*column)) : std::string();
  };
  loans::LoanRequest request{value(columns.borrower), value(columns.lentOn), value(columns.due),
                             ""};
  if (platform::trimBoth(request.borrower).empty()) {
    if (platform::trimBoth(request.lentOn).empty() && platform::trimBoth(request.due).empty()) {
      return {};
    }
    return {std::nullopt, "a loan without the borrower (Lent To)"};
  }
  // A loan's date lent is part of the record: it is not taken to be today.
  if (platform::trimBoth(request.lentOn).empty()) {
    return {std::nullopt, "a loan without its date (Lent On)"};
  }
  // Checked against the plan's date, and any problem from the check is returned after "loan: ".
  auto checked = loans::checkLoan(request, today);
  if (!checked.value) return {std::nullopt, "loan: " + checked.problem};
  return {std::move(checked.value), {}};
}

}  // namespace reelbase::importer
