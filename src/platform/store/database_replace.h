#pragma once

#include <filesystem>
#include <functional>

#include "platform/files/copy_file.h"
#include "platform/store/database_copy.h"

namespace reelbase::store {

// Replaces the database `file` by `replacement` (a copy built for it, not yet committed),
// keeping what the file holds as `kept` first. When SQLite reads the file, the kept copy is the
// file as it stands when it is replaced: taken through the online backup, and checked again
// under an exclusive lock (which keeps other programs out until the rename) to be unchanged
// since. A file SQLite cannot read is kept byte for byte. A journal or log that would be taken
// for the new file's own goes beside the kept copy, whose it is. So a kill at any moment leaves
// the old file or the new one, whole. Returns false when there was no file (or an empty one) to
// keep. Failures are run-time errors; the file is then as it was.
// `beforeCommit` runs at the last moment before the replacement is renamed into place.
bool replaceDatabase(const std::filesystem::path& file, DatabaseCopy& replacement,
                     const std::filesystem::path& kept, const platform::CopyNames& keptNames,
                     const std::function<void()>& beforeCommit = {});

}  // namespace reelbase::store
