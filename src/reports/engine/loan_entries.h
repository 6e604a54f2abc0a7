#pragma once

#include <vector>

#include "platform/device/clock.h"
#include "platform/store/table_store.h"
#include "reports/engine/loan_list.h"

namespace reelbase::reports {

// The loans the loan list prints, read from the catalogue: the open ones by date due (overdue
// first), or every loan made, the latest lent first; texts as they may be printed.
std::vector<LoanEntry> loanEntries(store::Database& database, platform::Date today,
                                   LoanSelection selection);

}  // namespace reelbase::reports
