/*
 * Restores the catalogue from a backup directory in two steps. planRestore examines the backup
 * thoroughly and the current file only for its count, and records a verdict, each side's
 * existence, movie count and modification time, and which settings files the backup holds.
 * restoreFromBackup refuses any plan that is not Usable, then builds a checked copy of the backup.
 * Before that copy is committed, the current catalogue is kept as KeptCatalogueFile and its
 * journals are moved beside the kept copy. The settings files are copied last.
 */
#include "catalogue/restore.h"

#include <sys/stat.h>

#include "catalogue/schema.h"
#include "platform/base/runtime_error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/copy_file.h"
#include "platform/files/file_errors.h"
#include "platform/store/copy_check.h"
#include "platform/store/database_copy.h"
#include "settings/backup_files.h"

namespace reelbase::catalogue {

namespace {

namespace fs = std::filesystem;
using platform::RuntimeError;
using settings::CatalogueFile;

// Files SQLite keeps beside a database while it changes it.
constexpr const char* JournalSuffixes[] = {"-journal", "-wal"};

// Appends to the whole path text, so "dir/x.db" with "-wal" gives "dir/x.db-wal", which replacing
// the extension would not.
fs::path withSuffix(const fs::path& file, const char* suffix) {
  return fs::path(file.string() + suffix);
}

// Gives the modification time in seconds, or nothing when stat fails, for example because the file
// has gone.
std::optional<std::time_t> changeTimeOf(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return status.st_mtim.tv_sec;
}

// An empty file, a directory or any error counts as no catalogue to keep.
bool isUsableFile(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error) && fs::file_size(file, error) > 0;
}

// Only a file examined as Ours gets a movie count; a Damaged or Foreign file is reported as
// existing but uncounted.
CatalogueSide sideOf(const fs::path& file, const store::check::CopyReport& report) {
  CatalogueSide side;
  side.exists = report.state != store::check::CopyState::Missing;
  if (report.state == store::check::CopyState::Ours) side.movies = report.rows;
  if (side.exists) side.changed = changeTimeOf(file);
  return side;
}

store::check::CopyReport examine(const fs::path& file, bool thorough) {
  return store::check::examineCopy(
      file, {{MoviesTable, movieDefinition()}, {TypesTable, typeDefinition()}}, thorough);
}

// Foreign breaks out of the switch, so it and any state not listed give Foreign.
BackupVerdict verdictOf(store::check::CopyState state) {
  switch (state) {
    case store::check::CopyState::Ours:
      return BackupVerdict::Usable;
    case store::check::CopyState::Missing:
      return BackupVerdict::Missing;
    case store::check::CopyState::Damaged:
      return BackupVerdict::Damaged;
    case store::check::CopyState::Foreign:
      break;
  }
  return BackupVerdict::Foreign;
}

// Keeps the current catalogue as KeptCatalogueFile, read under the hold when SQLite can read it
// (a consistent copy) and byte for byte when it cannot.
void keepCurrent(store::ExclusiveHold* hold, const fs::path& current, const fs::path& kept) {
  platform::CopyNames names{CatalogueFile, KeptCatalogueFile};
  if (hold) {
    store::CopyOptions options;
    options.checkIntegrity = false;  // a damaged catalogue is kept as it is
    store::DatabaseCopy(hold->connection(), kept, names, options).commit();
  } else {
    platform::copyFile(current, kept, names);
  }
}

// A journal that SQLite could not resolve (the current file is not one it reads) would be
// taken for the new file's own: it goes beside the kept copy, whose journal it is.
void moveJournalsAside(const fs::path& current, const fs::path& kept) {
  for (const char* suffix : JournalSuffixes) {
    auto journal = withSuffix(current, suffix);
    // Each missing journal is skipped; a failed rename throws with the journal's name before the
    // new file is committed.
    if (!fs::exists(journal)) continue;
    if (::rename(journal.c_str(), withSuffix(kept, suffix).c_str()) != 0) {
      platform::throwFileError(errno, journal, CatalogueFile + std::string(suffix));
    }
  }
  // Removal errors, including a missing file, are ignored.
  std::error_code ignored;
  fs::remove(withSuffix(current, "-shm"), ignored);
}

// Replaces the catalogue by the checked copy, keeping the current one first.
bool replaceCatalogue(store::DatabaseCopy& restored, const fs::path& current,
                      const fs::path& kept) {
  // With no usable current file there is nothing to keep, so the copy is committed at once and
  // earlierKept becomes false.
  if (!isUsableFile(current)) {
    restored.commit();
    return false;
  }
  std::optional<store::ExclusiveHold> hold;
  // Only DatabaseNotOurs is tolerated, and it leads to a byte copy; any other error, such as a
  // busy catalogue, propagates before anything has been replaced.
  try {
    hold.emplace(current, CatalogueFile);
  } catch (const RuntimeError& error) {
    if (error.code() != platform::error::DatabaseNotOurs) throw;  // busy, unreadable, ...
  }
  keepCurrent(hold ? &*hold : nullptr, current, kept);
  // Keeping comes before the journals move and the commit, so a failure there leaves the current
  // catalogue untouched; the hold lasts until the return, after the commit.
  moveJournalsAside(current, kept);
  restored.commit();
  return true;
}

}  // namespace

RestorePlan planRestore(const fs::path& programDirectory, const fs::path& backupDirectory,
                        std::string backupName) {
  RestorePlan plan;
  plan.programDirectory = programDirectory;
  plan.backupDirectory = backupDirectory;
  plan.backupName = std::move(backupName);
  // The backup is checked in full because it is about to become the catalogue.
  auto backup = examine(backupDirectory / CatalogueFile, true);
  plan.verdict = verdictOf(backup.state);
  plan.cause = backup.cause;
  plan.backup = sideOf(backupDirectory / CatalogueFile, backup);
  // The current catalogue is only counted: whatever its state, the restore may replace it.
  auto currentFile = programDirectory / CatalogueFile;
  // Any RuntimeError while the current file is examined is reported as an existing file of unknown
  // count.
  try {
    plan.current = sideOf(currentFile, examine(currentFile, false));
  } catch (const RuntimeError&) {
    plan.current = CatalogueSide{true, std::nullopt, changeTimeOf(currentFile)};
  }
  // Only settings files that are regular files in the backup are listed, and restoreFromBackup
  // copies exactly these.
  for (const char* name : settings::SettingsFiles) {
    std::error_code error;
    if (fs::is_regular_file(backupDirectory / name, error)) plan.settingsFiles.push_back(name);
  }
  return plan;
}

RestoreResult restoreFromBackup(const RestorePlan& plan) {
  // A plan that was not Usable is rejected with its cause, even when a caller skipped the verdict
  // check.
  if (plan.verdict != BackupVerdict::Usable) {
    throw RuntimeError(platform::error::IllegalFunctionCall, plan.backupName + CatalogueFile,
                       "the backup was refused: " + plan.cause);
  }
  auto current = plan.programDirectory / CatalogueFile;
  auto kept = plan.programDirectory / KeptCatalogueFile;
  platform::removeLeftoverTemporaries(current);
  platform::removeLeftoverTemporaries(kept);

  store::CopyOptions options;
  options.requireOurs = true;
  store::DatabaseCopy restored(plan.backupDirectory / CatalogueFile, current,
                               {plan.backupName + CatalogueFile, CatalogueFile}, options);
  RestoreResult result;
  result.earlierKept = replaceCatalogue(restored, current, kept);
  // The restored file is counted afresh after the replacement, without a thorough check.
  result.movies = examine(current, false).rows;

  // The catalogue is replaced before any settings file is copied, so a failure here leaves the
  // restored catalogue in place.
  for (const auto& name : plan.settingsFiles) {
    platform::removeLeftoverTemporaries(plan.programDirectory / name);
    platform::copyFile(plan.backupDirectory / name, plan.programDirectory / name,
                       {plan.backupName + name, name});
    result.settingsFiles.push_back(name);
  }
  return result;
}

}  // namespace reelbase::catalogue
