#pragma once

#include <cstdint>
#include <string>

#include "platform/context.h"
#include "platform/store/loan_book.h"
#include "platform/store/table_store.h"

// Loans where Look shows a movie: the line under the form that says who has it, and F7, which
// lends the movie (a small form) or, when it is out, returns it (after a question).
namespace reelbase::catalogue {

// The row of Look's window that holds the loan line.
inline constexpr int LoanLineRow = 16;

// Prints the loan line of the movie into the current window when the movie is out, in the
// window's highlight colour when it is overdue.
void printLoanLine(Context& ctx, std::int64_t rowid);

// Lends or returns the movie `rowid` of `movies` (its current row moves). Nothing is written
// in a catalogue that cannot be changed.
void lendOrReturn(Context& ctx, store::Table& movies, std::int64_t rowid, int screenColour);

// Asks whether the loan's borrower returned the movie `title` and, on Yes, ends the loan today
// (telling when another program ended it meanwhile); true when the answer was Yes.
bool giveBack(Context& ctx, const store::Loan& loan, const std::string& title);

// The same for the movie `rowid` from a window that holds no tables (the find window).
void lendOrReturnAt(Context& ctx, std::int64_t rowid);

}  // namespace reelbase::catalogue
