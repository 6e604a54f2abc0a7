// Reelbase: the catalogue of one person's movie collection, on a colour text terminal.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "platform/context.h"
#include "platform/curses/curses_terminal.h"
#include "platform/device/clock.h"
#include "shell/program.h"

int main() {
  using namespace reelbase;
  std::unique_ptr<platform::CursesTerminal> terminal;
  try {
    terminal = std::make_unique<platform::CursesTerminal>();
  } catch (const std::runtime_error& error) {
    std::cerr << "reelbase: " << error.what() << "\n";
    return 1;
  }
  platform::SystemClock clock;
  Context ctx(*terminal, Environment::fromProcess(std::filesystem::current_path()), clock);
  shell::Program program(ctx, platform::CursesTerminal::hasColours());
  shell::RunResult result = program.run();

  terminal->restore();
  terminal.reset();
  if (!result.report.empty()) std::cerr << result.report << "\n";
  return result.status;
}
