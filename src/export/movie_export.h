#pragma once

#include <cstdint>
#include <string>

#include "platform/sinks/byte_sink.h"
#include "platform/sinks/progress_sink.h"
#include "platform/workspace.h"

// Every movie of the catalogue as CSV, without a screen: the menu's Export and the command line
// both write through it.
namespace reelbase::exporting {

struct ExportResult {
  std::int64_t movies = 0;
  std::int64_t changedValues = 0;  // values whose control characters were written as "?"
  bool stopped = false;
};

// "2 values held control characters, written as ?"; "" when none did.
std::string changedValuesLine(const ExportResult& result);

// A header row of the movie values' names, then one row per movie in Look's order (by type, then
// by title): texts without their trailing blanks, numbers as digits, control characters (which
// only another program can have put there, and which the import refuses) as "?". The tables are
// closed when it returns; the sink has had every byte.
ExportResult exportMovies(Workspace& workspace, platform::ByteSink& sink,
                          platform::ProgressSink& progress);

}  // namespace reelbase::exporting
