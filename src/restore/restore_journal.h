#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What makes a restore all or nothing across a kill: a lock that a restore holds on the program
// directory, and a record (REELBASE.RESTORING) written once every new file is whole on the disk,
// naming each hidden temporary file and the file it replaces. The next start of the program
// finishes a restore that has its record (it renames what is left to rename) and removes the
// temporary files of one that has none, whose old files are all still in place.
namespace reelbase::restore {

// An exclusive lock on the program directory, held while a restore runs; tidying waits for no
// restore and skips the directory while one runs.
class DirectoryLock {
 public:
  // Takes the lock if it is free; held() says whether it did, busy() whether another process
  // holds it, failure() the errno of a directory that could not be opened otherwise.
  explicit DirectoryLock(const std::filesystem::path& directory);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  bool held() const { return fd_ >= 0; }
  bool busy() const { return failure_ == EWOULDBLOCK; }
  int failure() const { return failure_; }

 private:
  int fd_ = -1;
  int failure_ = 0;
};

// A temporary file and the file of the program directory it becomes (file names only).
using Renaming = std::pair<std::string, std::string>;

// Writes the record durably: from now on the restore is finished by whoever comes next.
void writeJournal(const std::filesystem::path& directory, const std::vector<Renaming>& renamings);

// Renames what the record names, then removes the record.
void finishJournal(const std::filesystem::path& directory);

// The start of any run: when no restore holds the directory, finishes a recorded restore and
// removes every hidden temporary file of the program's files. Failures are left for the work
// itself to meet.
void tidyAfterRestore(const std::filesystem::path& directory);

// The same under a lock the caller already holds.
void tidyLocked(const std::filesystem::path& directory);

}  // namespace reelbase::restore
