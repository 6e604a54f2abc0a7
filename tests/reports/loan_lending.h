#pragma once

#include <string>
#include <vector>

#include "report_fixture.h"

// Loans in a report fixture's catalogue, made through the loans engine, for the loan list.
namespace reelbase::reports::testing {

struct Lending {
  std::string title;
  std::string borrower;
  std::string lentOn;
  std::string due;
  std::string returned;  // empty: still out
};

// Lends (and returns) as the screen and the command line do; the titles name one movie each.
void lendAll(ReportFixture& f, const std::vector<Lending>& lendings);

// Four movies out and one loan returned (today is 2024-04-09): one overdue with Anna, one with
// Bob (Dan brought it back before), a 40-character title with a long borrower's name and no
// date due, and one lent to a name with an escape sequence that another program stored.
void fourLoans(ReportFixture& f);

}  // namespace reelbase::reports::testing
