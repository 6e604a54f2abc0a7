/*
 * Runs the command line in process on a report fixture. Standard output goes to a real descriptor
 * on STDOUT.OUT in the fixture's directory and standard error goes to a string stream. The
 * directory, printer setting, print server and clock come from the fixture. The output file is
 * read back and deleted after the run, so the directory shows only what the command itself wrote.
 */
#include "cli/cli_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "cli/command_line.h"

namespace reelbase::cli::testing {

CliRun runCli(reports::testing::ReportFixture& fixture, std::vector<std::string> arguments) {
  // The screen's context lets its tables go first, as the main loop would.
  fixture.context().closeAll();
  auto outputPath = fixture.dir / "STDOUT.OUT";
  // O_TRUNC empties whatever an earlier run on the same fixture left in the file.
  int fd = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Failing to create the capture file is a fault in the test setup rather than a command result,
  // so it throws instead of returning a status.
  if (fd < 0) throw std::runtime_error("cannot create " + outputPath.string());
  std::ostringstream errors;
  Streams streams{fd, errors, -1, false};
  Environment environment;
  environment.directory = fixture.dir.path();
  environment.printer = fixture.printerSetting;
  environment.cupsServer = fixture.cupsServer;
  CliRun run;
  run.status = runCommandLine(arguments, environment, fixture.clock, streams);
  ::close(fd);
  run.output = fixture.dir.read("STDOUT.OUT");
  std::filesystem::remove(outputPath);
  run.errors = errors.str();
  return run;
}

}  // namespace reelbase::cli::testing
