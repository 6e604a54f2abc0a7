#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printer/printer.h"

// The printer layer's side of CUPS; the only code that includes the CUPS headers.
namespace reelbase::platform {

struct CupsQueue {
  std::string name;
  std::string info;  // the queue's description, often empty
  bool isDefault = false;
};

// The queues of the CUPS server in name order, CUPS's default marked. A server that cannot be
// reached is a PrintFailure that says so; Escape through the watch ends the wait.
std::vector<CupsQueue> cupsQueues(const std::string& server, PrintWatch* watch,
                                  std::chrono::milliseconds idleLimit);

// A job on the queue the request names (or CUPS's default queue), sent as text/plain for a
// plain driver and raw otherwise. Checks the queue first: a queue that is missing or does not
// accept jobs is a failure; a stopped queue takes the job and holds it, which finish() notes.
std::unique_ptr<Printer> openCupsPrinter(const PrintRequest& request);

}  // namespace reelbase::platform
