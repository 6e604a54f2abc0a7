// The command line linked with no screen library: that this links is the check that the
// subcommands and their engines need no kit, terminal or curses.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/device/clock.h"

int main(int argc, char** argv) {
  using namespace reelbase;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  platform::SystemClock clock;
  cli::Streams streams{STDOUT_FILENO, std::cerr, STDERR_FILENO, false};
  return cli::runCommandLine(arguments, Environment::fromProcess(std::filesystem::current_path()),
                             clock, streams);
}
