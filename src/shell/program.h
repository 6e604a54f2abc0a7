#pragma once

#include <string>

#include "platform/context.h"

namespace reelbase::shell {

// How a program run ended: the exit status and, when a run-time error ended it, the run-time's
// report for standard error.
struct RunResult {
  int status = 0;
  std::string report;
};

// The program: start-up (display check, first-start creation of missing files) and the main
// loop that reads the keyboard through the menu bar and dispatches each menu choice. The
// dispatch shows the errors of the commands whose row says so; a busy catalogue is told here
// whatever the command, and any other run-time error ends the run with its report.
class Program {
 public:
  Program(Context& ctx, bool displayHasColours);
  RunResult run();

 private:
  void startUp();
  void checkDisplay();
  void showVersion();
  void createMissingFiles();
  bool catalogueMissing() const;
  void completeCatalogue();
  [[noreturn]] void mainLoop();
  void enterMainLoop();

  Context& ctx_;
  bool displayHasColours_;
};

}  // namespace reelbase::shell
