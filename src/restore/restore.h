#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/program_files.h"

// Restore from a backup: the catalogue and the settings files of a backup directory (the
// directory standing for drive A: or B:, or one named on the command line) brought back into
// the program's directory. No screen: the menu command and the command line share it.
namespace reelbase::restore {

// Where the catalogue that a restore replaces is kept.
using platform::KeptCatalogueFile;

// One side of the comparison shown before a restore.
struct CatalogueSide {
  bool exists = false;
  std::optional<std::int64_t> movies;  // unknown when the file is not a catalogue that reads
  std::optional<std::time_t> changed;  // the time of the file's last change
};

enum class BackupVerdict {
  Usable,
  Missing,  // no catalogue in the backup directory
  Damaged,  // not whole (fails SQLite's integrity check, empty, torn)
  Foreign,  // not a catalogue of this program
};

struct RestorePlan {
  std::filesystem::path programDirectory;
  std::filesystem::path backupDirectory;
  std::string backupName;  // put before the backup's file names in errors ("A:", or a path)
  BackupVerdict verdict = BackupVerdict::Missing;
  std::string cause;  // why the backup is refused, in the check's own words
  CatalogueSide backup;
  CatalogueSide current;
  std::vector<std::string> settingsFiles;  // the settings files the backup holds, in copy order
};

// Looks at the backup (the full integrity check) and at the current catalogue; changes nothing.
// A refusal is a verdict; failures to read the directories are run-time errors.
RestorePlan planRestore(const std::filesystem::path& programDirectory,
                        const std::filesystem::path& backupDirectory, std::string backupName);

struct RestoreResult {
  std::int64_t movies = 0;                 // in the restored catalogue
  std::vector<std::string> settingsFiles;  // restored beside it
  bool earlierKept = false;                // the replaced catalogue is KeptCatalogueFile
};

// Brings the backup of a usable plan in. The current catalogue is kept as KeptCatalogueFile;
// the backup is copied through SQLite's online backup into a temporary file, checked, synced and
// renamed over REELBASE.DB while the current file is held against other programs, so that a kill
// at any moment leaves the old catalogue or the restored one, whole, and no journal of the old
// one beside the new. Then each settings file of the backup replaces its namesake whole.
// Nothing in this process may hold the catalogue open meanwhile. Failures are run-time errors.
RestoreResult restoreFromBackup(const RestorePlan& plan);

}  // namespace reelbase::restore
