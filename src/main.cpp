// Reelbase: the catalogue of one person's movie collection, on a colour text terminal, and its
// command line for scripts.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/context.h"
#include "platform/curses/curses_terminal.h"
#include "platform/device/clock.h"
#include "shell/program.h"

namespace {

using namespace reelbase;

int runScreen(const std::filesystem::path& directory) {
  std::unique_ptr<platform::CursesTerminal> terminal;
  try {
    terminal = std::make_unique<platform::CursesTerminal>();
  } catch (const std::runtime_error& error) {
    std::cerr << "reelbase: " << error.what() << "\n";
    return 1;
  }
  platform::SystemClock clock;
  Context ctx(*terminal, Environment::fromProcess(directory), clock);
  shell::Program program(ctx, platform::CursesTerminal::hasColours());
  shell::RunResult result = program.run();

  terminal->restore();
  terminal.reset();
  if (!result.report.empty()) std::cerr << result.report << "\n";
  return result.status;
}

int runCommands(const std::vector<std::string>& arguments) {
  // A closed pipe on standard output is a failed write with its message, not a silent end.
  ::signal(SIGPIPE, SIG_IGN);
  platform::SystemClock clock;
  cli::Streams streams{STDOUT_FILENO, std::cerr, STDERR_FILENO, ::isatty(STDERR_FILENO) == 1};
  return cli::runCommandLine(arguments, Environment::fromProcess(std::filesystem::current_path()),
                             clock, streams);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (auto directory = cli::screenDirectory(arguments, std::filesystem::current_path()))
    return runScreen(*directory);
  return runCommands(arguments);
}
