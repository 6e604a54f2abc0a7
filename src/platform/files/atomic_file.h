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
  // Flushes the data to the disk and gives the file its hidden name, for a commit that another
  // program may finish by renaming it (a restore's record names such files). Only commit()
  // may follow; from now on the file stays when the object goes without a commit (it is then
  // a leftover of the next start to finish or remove).
  const std::filesystem::path& prepare();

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
  bool prepared_ = false;
};

// Whether `name` is one that the hidden temporary files of `destination` get (or the journal
// of one).
bool isTemporaryOf(std::string_view name, const std::filesystem::path& destination);

// Flushes a directory's entries (a rename in it) to the disk.
void syncDirectory(const std::filesystem::path& directory);

// Removes the hidden temporary files of `destination` that writes interrupted by a kill or a
// power cut left beside it (with the journal of one that a database copy was writing).
void removeLeftoverTemporaries(const std::filesystem::path& destination);

}  // namespace reelbase::platform
