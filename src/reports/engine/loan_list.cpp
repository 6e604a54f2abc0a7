/*
 * Supplies the loan list's page formats, its heading line, its one-line loan rows and its closing
 * line. ReportJob::loanList sends the set-up codes and headers through ReportRun, writes each row
 * with `sendLoan`, calls `rowSent` for pagination, and finishes with `sendLoanClosingLine`.
 */
#include "reports/engine/loan_list.h"

#include "platform/base/text.h"
#include "reports/engine/number_format.h"

namespace reelbase::reports {

namespace {

using P = Piece;

// Five columns within the printer's 75 columns after the margin (a line that reached the last
// column would get the printer's own line end and then an empty line).
constexpr std::size_t TitleCells = 24, BorrowerCells = 16, DateCells = 10;
// The columns start at 0, 25, 42, 53 and 64: each is its field width plus the one blank that
// `sendLoan` adds.
constexpr std::string_view LoanHeading =
    "Movie Title              Borrower         Lent On    Due        Returned";

// Used as both the first-page and the later-page header; only the page line, title line and column
// heading take the margin.
constexpr HeaderLine LoanHeader[] = {
    {P::Empty}, {P::PageLine, true},      {P::Empty}, {P::TitleLine, true}, {P::TypeHeading},
    {P::Empty}, {P::ColumnHeading, true}, {P::Empty},
};
constexpr SetupCode LoanSetup[] = {SetupCode::Font, SetupCode::LetterQuality, SetupCode::Pitch};

std::string column(std::string_view text, std::size_t cells) {
  return platform::fixedWidth(text, cells);
}

}  // namespace

namespace formats {
const ReportFormat LoanPrinter{MovieLayout::Summary,
                               LoanHeader,
                               LoanHeader,
                               LoanHeading,
                               Piece::Empty,
                               1,
                               49,
                               false,
                               LoanSetup};
// The same as LoanPrinter except that there are no set-up codes.
const ReportFormat LoanFile{
    MovieLayout::Summary, LoanHeader, LoanHeader, LoanHeading, Piece::Empty, 1, 49, false, {}};
}  // namespace formats

std::string loanHeadingLine(LoanSelection selection) {
  // Thirty-five blanks, then the heading text.
  return std::string(35, ' ') +
         (selection == LoanSelection::Open ? "MOVIES LENT OUT" : "LOAN HISTORY");
}

void sendLoan(ReportOutput& out, std::string_view margin, const LoanEntry& loan) {
  // Every field but the last is padded or cut to its width. An overdue loan shows "OVERDUE" in
  // place of the returned date.
  std::string line = column(loan.title, TitleCells) + " " + column(loan.borrower, BorrowerCells) +
                     " " + column(loan.lentOn, DateCells) + " " + column(loan.due, DateCells) +
                     " " + (loan.overdue ? "OVERDUE" : loan.returned);
  out.item(margin);
  // The trailing blanks of a short last field are dropped before the line is sent.
  out.item(platform::trimRight(line));
  out.endLine();
}

void sendLoanClosingLine(ReportOutput& out, LoanSelection selection, std::int64_t loans) {
  out.endLine();
  out.endLine();
  out.item("You have ");
  out.item(plainNumber(loans));
  out.item(selection == LoanSelection::Open ? "movies lent out" : "loans in your history");
  out.endLine();
}

}  // namespace reelbase::reports
