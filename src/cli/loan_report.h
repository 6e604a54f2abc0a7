#pragma once

#include "cli/invocation.h"

namespace reelbase::cli {

// report loans [--history] [-o FILE | --printer]: the loan list as Reports, Loan List writes
// it, the open loans or (--history) every loan made.
ExitStatus loanReportCommand(Invocation& invocation);

}  // namespace reelbase::cli
