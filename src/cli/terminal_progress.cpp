/*
 * Draws the movie count over itself on the given descriptor at most once per interval, and ends
 * the line with a newline when the job finishes only if a line was ever drawn.
 */
#include "cli/terminal_progress.h"

#include "platform/files/unique_fd.h"

namespace reelbase::cli {

namespace {
constexpr auto Interval = std::chrono::milliseconds(200);
}

platform::ProgressSink::Answer TerminalProgress::movieSent(std::int64_t movies) {
  if (!shown_) return Answer::GoOn;
  auto now = std::chrono::steady_clock::now();
  if (now - lastShown_ >= Interval) {
    lastShown_ = now;
    draw(movies, "");
  }
  return Answer::GoOn;
}

void TerminalProgress::finished(std::int64_t movies) {
  // A default lastShown_ means movieSent never drew, so there is no line to end.
  if (shown_ && lastShown_ != std::chrono::steady_clock::time_point{}) draw(movies, "\n");
}

void TerminalProgress::draw(std::int64_t movies, std::string_view end) {
  std::string line = "\rreelbase: " + std::to_string(movies) + " movies";
  line += end;
  // A progress line that cannot be shown is no failure of the job.
  (void)platform::writeAll(fd_, line);
}

}  // namespace reelbase::cli
