#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "find/folded_copy.h"
#include "find/movie_columns.h"

namespace reelbase::find {

// Builds the folded copy of every movie of the file, reading it through a read-only connection
// of its own in short reads (rowid order, a few thousand rows each, so that nobody's write waits
// long), then putting the movies in result order. Runs on a thread of its own; gives nothing
// when `stop` is set before it ends. A failure to read the file throws.
std::unique_ptr<FoldedCopy> buildCopy(const std::filesystem::path& file,
                                      const MovieColumns& columns, const std::atomic<bool>& stop);

}  // namespace reelbase::find
