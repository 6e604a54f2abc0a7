/*
 * Checks that report loans produces the same bytes as the menu's Loan List when sent to the
 * printer, to standard output, or to a file given with -o, comparing against golden outputs. The
 * printer run names the file it sent to, and the golden check reads what reached the fixture's
 * printer. The history written to a file must equal the standard-output run byte for byte.
 * Refusals return 2 for bad usage and 1 when there are no loans, and none of them may use the
 * printer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "reports/golden.h"
#include "reports/loan_lending.h"

// report loans: the bytes of Reports, Loan List, on the printer, in a file and on standard output.
namespace reelbase::cli::testing {
namespace {

using reports::testing::ReportFixture;

TEST(LoanReport, WritesTheLoanListAsTheMenuDoes) {
  ReportFixture f;
  // fourLoans sets up the loans that the golden outputs were made from.
  reports::testing::fourLoans(f);

  CliRun printed = runCli(f, {"report", "loans", "--printer"});
  EXPECT_EQ(printed.status, 0) << printed.errors;
  EXPECT_EQ(printed.output, "Sent to " + (f.dir.path() / "PRINTER.OUT").string() + "\n");
  reports::testing::expectGolden("loan_list_printer", f.printed());

  CliRun history = runCli(f, {"report", "loans", "--history"});
  EXPECT_EQ(history.status, 0) << history.errors;
  reports::testing::expectGolden("loan_history_file", history.output);

  std::string file = (f.dir / "LOANS.LST").string();
  CliRun toFile = runCli(f, {"report", "loans", "--history", "-o", file});
  EXPECT_EQ(toFile.status, 0) << toFile.errors;
  // The same fixture is used for both runs, so the file and the standard-output text must be
  // identical.
  EXPECT_EQ(f.file("LOANS.LST"), history.output);
}

TEST(LoanReport, RefusalsNameTheirReason) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"report", "loans", "--overdue"}, 2, "report: unknown option --overdue"},
      {{"report", "loans", "ANNA"}, 2, "report: unexpected argument \"ANNA\""},
      {{"report", "loans", "-o", "X.LST", "--printer"}, 2, "exclude each other"},
      {{"report", "loans", "--printer"}, 1, "there are no loans in REELBASE.DB to print"},
  };
  // Each case gets a fresh fixture, so a printer used by one case cannot be blamed on another.
  for (const auto& c : cases) {
    ReportFixture f;
    f.addFilms({reports::testing::film("DRAMA", "ONE")});
    CliRun run = runCli(f, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_FALSE(f.printerUsed()) << c.message;
  }
}

}  // namespace
}  // namespace reelbase::cli::testing
