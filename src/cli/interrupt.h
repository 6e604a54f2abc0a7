#pragma once

#include <atomic>

namespace reelbase::cli {

// While it lives, Ctrl-C (SIGINT) raises `flag` instead of ending the program, so a lookup or a
// fill stops cleanly: the request under way is cancelled and what was filled stays filled.
class InterruptRaises {
 public:
  explicit InterruptRaises(std::atomic<bool>& flag);
  ~InterruptRaises();
  InterruptRaises(const InterruptRaises&) = delete;
  InterruptRaises& operator=(const InterruptRaises&) = delete;
};

}  // namespace reelbase::cli
