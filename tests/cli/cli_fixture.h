#pragma once

#include <string>
#include <vector>

#include "reports/report_fixture.h"

// Runs the command line in process on a report fixture's directory, with the fixture's printer
// and date; standard output goes to a file of the directory (STDOUT.OUT).
namespace reelbase::cli::testing {

struct CliRun {
  int status = -1;
  std::string output;  // what reached standard output
  std::string errors;  // what reached standard error
};

CliRun runCli(reports::testing::ReportFixture& fixture, std::vector<std::string> arguments);

}  // namespace reelbase::cli::testing
