#pragma once

#include <cstdint>

#include "platform/sinks/byte_sink.h"
#include "platform/sinks/progress_sink.h"
#include "platform/workspace.h"

// Every movie of the catalogue as CSV, without a screen: the menu's Export and the command line
// both write through it.
namespace reelbase::exporting {

struct ExportResult {
  std::int64_t movies = 0;
  bool stopped = false;
};

// A header row of the movie values' names, then one row per movie in Look's order (by type, then
// by title): texts without their trailing blanks, numbers as digits. The tables are closed when it
// returns; the sink has had every byte.
ExportResult exportMovies(Workspace& workspace, platform::ByteSink& sink,
                          platform::ProgressSink& progress);

}  // namespace reelbase::exporting
