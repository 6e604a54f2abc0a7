#pragma once

#include "platform/context.h"

// The printed lists of the collection, on the printer or in a text file.
namespace reelbase::reports {

void summaryList(Context& ctx);
void completeList(Context& ctx);
void typeList(Context& ctx);
void alphabeticalLists(Context& ctx);
// The movies lent out, or every loan made, on the printer or in a file.
void loanList(Context& ctx);

// Utilities, Export: every movie into a CSV file.
void exportMovies(Context& ctx);

}  // namespace reelbase::reports
