/*
 * Points a process-wide atomic at the given flag and installs a SIGINT handler that sets it. The
 * destructor puts back the handler saved in `before` and clears the pointer.
 */
#include "cli/interrupt.h"

#include <csignal>

namespace reelbase::cli {

namespace {

std::atomic<std::atomic<bool>*> raised{nullptr};
struct sigaction before {};

void onInterrupt(int) {
  if (std::atomic<bool>* flag = raised.load()) flag->store(true);
}

}  // namespace

InterruptRaises::InterruptRaises(std::atomic<bool>& flag) {
  raised = &flag;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &before);
}

InterruptRaises::~InterruptRaises() {
  sigaction(SIGINT, &before, nullptr);
  raised = nullptr;
}

}  // namespace reelbase::cli
