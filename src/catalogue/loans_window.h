#pragma once

#include "platform/context.h"

namespace reelbase::catalogue {

// Movies, Loans: every open loan by date due (overdue ones first, marked), narrowed by what is
// typed (part of the borrower or the title). Enter returns the selected loan after a question,
// F2 changes its due date or note, F4 switches to the history of all loans and back.
void loansWindow(Context& ctx);

}  // namespace reelbase::catalogue
