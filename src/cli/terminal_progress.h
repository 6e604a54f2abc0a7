#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/sinks/progress_sink.h"

namespace reelbase::cli {

// The command line's progress sink: on a terminal, one line on standard error that counts the
// movies as they go ("reelbase: 1200 movies"), redrawn a few times a second; elsewhere (a pipe,
// a file, a cron job) nothing at all.
class TerminalProgress : public platform::ProgressSink {
 public:
  TerminalProgress(int fd, bool shown) : fd_(fd), shown_(shown) {}
  Answer movieSent(std::int64_t movies) override;
  void finished(std::int64_t movies) override;

 private:
  void draw(std::int64_t movies, std::string_view end);

  int fd_;
  bool shown_;
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace reelbase::cli
