#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/unique_fd.h"

namespace reelbase::platform {

// A new version of a file, written to a temporary file in the same directory and renamed over
// the file on commit(): the file is at every moment either its old self or complete. Without a
// commit (an error, an exception on the way) the temporary file is removed and the old file is
// untouched. Where the file system allows, the temporary file has no name until the commit, so
// a killed program leaves nothing behind. Failures are run-time errors naming the file by `name`.
class AtomicFile {
 public:
  // The new file gets the access rights of the file it replaces (or the usual ones for a new
  // file), narrowed by `permissionMask`.
  AtomicFile(std::filesystem::path destination, std::string name, unsigned permissionMask = 07777);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(std::string_view bytes);
  // Flushes the data to the disk, renames it over the destination and flushes the directory.
  void commit();

  // The temporary file's path, for writers that open it by name (a database copy); the file
  // gets its hidden name now if it had none.
  const std::filesystem::path& temporaryPath() {
    giveName();
    return temporary_;
  }

 private:
  void createTemporary(unsigned permissionMask);
  bool openUnnamed();
  void openNamed();
  void giveName();
  [[noreturn]] void fail(int errnoValue) const;

  std::filesystem::path destination_;
  std::filesystem::path temporary_;  // empty while the temporary file has no name
  std::string name_;
  UniqueFd file_;
  bool committed_ = false;
};

// Removes the hidden temporary files of `destination` that writes interrupted by a kill or a
// power cut left beside it (with the journal of one that a database copy was writing).
void removeLeftoverTemporaries(const std::filesystem::path& destination);

}  // namespace reelbase::platform
