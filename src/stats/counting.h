#pragma once

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "platform/store/snapshot.h"
#include "stats/figures.h"

namespace reelbase::stats {

// The figures counted on a thread of their own, so that the window's input loop goes on
// meanwhile and Escape can stop the count at once.
//
//   Counting counting(file);                       // starts at once
//   while (!counting.wait(20ms)) { poll input }    // or counting.stop()
//   counting.firstPage();                          // meanwhile, once that is in
//   const Figures& figures = counting.figures();   // rethrows a failure of the count
class Counting {
 public:
  explicit Counting(const std::filesystem::path& catalogue);
  ~Counting();  // stops a count still running and waits for its thread
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;

  // Waits up to `timeout` for the count, or for its first page; true once it is over.
  bool wait(std::chrono::milliseconds timeout);
  // The first page's figures (see collectFigures) once they are in; the charts of MPAA ratings
  // and actors are empty in them.
  std::optional<Figures> firstPage();
  // Stops the count and waits until its thread has ended.
  void stop();
  // The figures of a count that is over; a failure of the count (a busy or damaged file) is
  // thrown here.
  const Figures& figures();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<store::Snapshot> snapshot_;
  std::thread thread_;
};

}  // namespace reelbase::stats
