/*
 * Draws the running movie count in the place chosen at construction, at most once every 40 ms.
 * movieSent never asks the run to stop.
 */
#include "reports/progress.h"

#include <string>

#include "reports/engine/number_format.h"

namespace reelbase::reports {

namespace {
constexpr auto Interval = std::chrono::milliseconds(40);
}

platform::ProgressSink::Answer Progress::movieSent(std::int64_t movies) {
  auto now = std::chrono::steady_clock::now();
  // lastShown_ starts at the clock's epoch, so the first call draws. With movies sent 10 ms apart,
  // only every fourth one is drawn.
  if (now - lastShown_ < Interval) return Answer::GoOn;
  lastShown_ = now;
  draw(movies);
  return Answer::GoOn;
}

void Progress::finished(std::int64_t movies) {
  if (movies > 0) draw(movies);
}

void Progress::draw(std::int64_t movies) {
  switch (place_) {
    case Place::PrintingWindow:
    case Place::FileDialog:
      kit_.locate(place_ == Place::PrintingWindow ? 2 : 4, 2);
      kit_.print("I Have Printed " + digits(movies) + " Movies", kit::PrintMode::Centre);
      break;
    case Place::ExportWindow:
      kit_.locate(2, 2);
      kit_.print("I Have Exported " + digits(movies) + " Movies", kit::PrintMode::Centre);
      break;
    case Place::ScreenRow10:
      // This place uses plainNumber and writes the count straight onto the screen at row 10,
      // column 20, outside any window.
      kit_.screen().write(10, 20, "I have printed " + plainNumber(movies) + "Movies",
                          platform::colour::Black, platform::colour::White);
      break;
  }
  kit_.present();
}

}  // namespace reelbase::reports
