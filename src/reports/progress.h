#pragma once

#include <chrono>
#include <cstdint>

#include "platform/kit/kit.h"
#include "platform/sinks/progress_sink.h"

// The progress text shown while a list is printed or written: the screen's progress sink.
namespace reelbase::reports {

class Progress : public platform::ProgressSink {
 public:
  enum class Place {
    PrintingWindow,  // "I Have Printed 7 Movies" centred on row 2 of the printing window
    FileDialog,      // the same text centred on row 4 of the print-to-file window
    ScreenRow10,     // "I have printed  7 Movies" on the screen at row 10, column 20
    ExportWindow,    // "I Have Exported 7 Movies" centred on row 2 of the export window
  };

  Progress(kit::Kit& kit, Place place) : kit_(kit), place_(place) {}

  // After each movie. The text is drawn and shown at most every few hundredths of a second, as
  // fast as a terminal can follow; finished() shows the last count (nothing when no movie came).
  Answer movieSent(std::int64_t movies) override;
  void finished(std::int64_t movies) override;

 private:
  void draw(std::int64_t movies);

  kit::Kit& kit_;
  Place place_;
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace reelbase::reports
