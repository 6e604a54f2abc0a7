#pragma once

#include <cstdint>

namespace reelbase::platform {

// Told how far a run (a list, an export) is: the screen's progress window is one such sink, the
// command line another.
// Its answer after a movie lets its owner stop the run there.
class ProgressSink {
 public:
  enum class Answer { GoOn, Stop };

  virtual ~ProgressSink() = default;
  // After each movie, with the number sent so far.
  virtual Answer movieSent(std::int64_t movies) = 0;
  // After the last movie of a run that was not stopped.
  virtual void finished(std::int64_t movies) = 0;
};

// A run that nobody watches.
class NoProgress : public ProgressSink {
 public:
  Answer movieSent(std::int64_t) override { return Answer::GoOn; }
  void finished(std::int64_t) override {}
};

}  // namespace reelbase::platform
