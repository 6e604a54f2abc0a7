#include "restore/restore_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/files/atomic_file.h"
#include "platform/files/file_errors.h"
#include "platform/files/program_files.h"

namespace reelbase::restore {

namespace {

namespace fs = std::filesystem;
using platform::RestoreJournalFile;

// The files a restore replaces: the catalogue and the settings files.
bool isRestoredFile(const std::string& name) {
  if (name == platform::CatalogueFile) return true;
  return std::any_of(platform::SettingsFiles.begin(), platform::SettingsFiles.end(),
                     [&](const char* settings) { return name == settings; });
}

// The record's lines, each "TEMPORARY<tab>FILE"; a line that names anything else (a record
// written by hand or damaged) is passed over.
std::vector<Renaming> readJournal(const fs::path& journal) {
  std::vector<Renaming> renamings;
  std::ifstream in(journal);
  std::string line;
  while (std::getline(in, line)) {
    auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    Renaming renaming{line.substr(0, tab), line.substr(tab + 1)};
    if (isRestoredFile(renaming.second) &&
        platform::isTemporaryOf(renaming.first, renaming.second)) {
      renamings.push_back(std::move(renaming));
    }
  }
  return renamings;
}

}  // namespace

DirectoryLock::DirectoryLock(const fs::path& directory) {
  fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    failure_ = errno;
  } else if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    failure_ = errno;
    ::close(fd_);
    fd_ = -1;
  }
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

void writeJournal(const fs::path& directory, const std::vector<Renaming>& renamings) {
  std::string text;
  for (const auto& [temporary, file] : renamings) text += temporary + "\t" + file + "\n";
  platform::AtomicFile journal(directory / RestoreJournalFile, RestoreJournalFile);
  journal.write(text);
  journal.commit();
}

void finishJournal(const fs::path& directory) {
  auto journal = directory / RestoreJournalFile;
  for (const auto& [temporary, file] : readJournal(journal)) {
    // A temporary file that is gone was renamed before.
    if (::rename((directory / temporary).c_str(), (directory / file).c_str()) != 0 &&
        errno != ENOENT) {
      platform::throwFileError(errno, directory / file, file);
    }
  }
  platform::syncDirectory(directory);
  if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
    platform::throwFileError(errno, journal, RestoreJournalFile);
  }
  platform::syncDirectory(directory);
}

void tidyLocked(const fs::path& directory) {
  std::error_code error;
  if (fs::exists(directory / RestoreJournalFile, error)) finishJournal(directory);
  for (const char* name : platform::ProgramFiles) {
    platform::removeLeftoverTemporaries(directory / name);
  }
}

void tidyAfterRestore(const fs::path& directory) {
  DirectoryLock lock(directory);
  if (!lock.held()) return;
  try {
    tidyLocked(directory);
  } catch (const std::exception&) {
    // A directory that cannot be tidied now is met again by the work itself.
  }
}

}  // namespace reelbase::restore
