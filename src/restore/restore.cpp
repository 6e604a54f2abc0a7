/*
 * Examines a backup catalogue and the current one to plan a restore, then carries it out under a
 * directory lock. planRestore checks the backup thoroughly, examines the current catalogue only
 * for its row count, and lists which settings files the backup holds. restoreFromBackup accepts
 * only a plan whose verdict is Usable. It first writes the new catalogue and settings files beside
 * their targets, then replaces the database with the earlier one kept, passing in the journal of
 * renamings. It finishes the journal before counting the restored catalogue.
 */
#include "restore/restore.h"

#include <sys/stat.h>

#include "model/schema.h"
#include "platform/base/runtime_error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/copy_file.h"
#include "platform/files/file_errors.h"
#include "platform/store/copy_check.h"
#include "platform/store/database_copy.h"
#include "platform/store/database_replace.h"
#include "restore/restore_journal.h"
#include "settings/backup_files.h"

namespace reelbase::restore {

namespace {

namespace fs = std::filesystem;
using catalogue::movieDefinition;
using catalogue::MoviesTable;
using catalogue::typeDefinition;
using catalogue::TypesTable;
using platform::RuntimeError;
using settings::CatalogueFile;

// Takes the last modification time from stat, in whole seconds. Any stat failure gives nothing.
std::optional<std::time_t> changeTimeOf(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return status.st_mtim.tv_sec;
}

CatalogueSide sideOf(const fs::path& file, const store::check::CopyReport& report) {
  CatalogueSide side;
  side.exists = report.state != store::check::CopyState::Missing;
  // Rows are counted only for a copy recognised as ours. A damaged or foreign file still exists
  // but gets no count.
  if (report.state == store::check::CopyState::Ours) side.movies = report.rows;
  if (side.exists) side.changed = changeTimeOf(file);
  return side;
}

store::check::CopyReport examine(const fs::path& file, bool thorough) {
  return store::check::examineCopy(
      file, {{MoviesTable, movieDefinition()}, {TypesTable, typeDefinition()}}, thorough);
}

// Foreign, and any value outside the listed states, ends at the Foreign return after the switch.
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

}  // namespace

RestorePlan planRestore(const fs::path& programDirectory, const fs::path& backupDirectory,
                        std::string backupName) {
  RestorePlan plan;
  plan.programDirectory = programDirectory;
  plan.backupDirectory = backupDirectory;
  plan.backupName = std::move(backupName);
  auto backup = examine(backupDirectory / CatalogueFile, true);
  plan.verdict = verdictOf(backup.state);
  plan.cause = backup.cause;
  plan.backup = sideOf(backupDirectory / CatalogueFile, backup);
  // The current catalogue is only counted: whatever its state, the restore may replace it.
  auto currentFile = programDirectory / CatalogueFile;
  try {
    plan.current = sideOf(currentFile, examine(currentFile, false));
  } catch (const RuntimeError&) {
    // When examining throws a run-time error, the file is still treated as existing but uncounted,
    // with its time if stat can read it.
    plan.current = CatalogueSide{true, std::nullopt, changeTimeOf(currentFile)};
  }
  for (const char* name : settings::SettingsFiles) {
    std::error_code error;
    // The error_code form keeps an unreadable entry from throwing, and such a file is simply left
    // out.
    if (fs::is_regular_file(backupDirectory / name, error)) plan.settingsFiles.push_back(name);
  }
  return plan;
}

RestoreResult restoreFromBackup(const RestorePlan& plan) {
  if (plan.verdict != BackupVerdict::Usable) {
    throw RuntimeError(platform::error::IllegalFunctionCall, plan.backupName + CatalogueFile,
                       "the backup was refused: " + plan.cause);
  }
  const auto& directory = plan.programDirectory;
  DirectoryLock lock(directory);
  // A lock already held elsewhere is reported as access refused. Any other failure to take the
  // lock raises the lock's own file error.
  if (lock.busy()) {
    throw RuntimeError(platform::error::PathFileAccess, CatalogueFile,
                       "another Reelbase is restoring a backup here");
  }
  if (!lock.held()) platform::throwFileError(lock.failure(), directory, directory.string());
  tidyLocked(directory);
  auto current = directory / CatalogueFile;
  auto kept = directory / KeptCatalogueFile;

  // Every new file is written whole beside the file it replaces before anything is replaced.
  store::CopyOptions options;
  options.requireOurs = true;
  store::DatabaseCopy restored(plan.backupDirectory / CatalogueFile, current,
                               {plan.backupName + CatalogueFile, CatalogueFile}, options);
  std::vector<std::unique_ptr<platform::AtomicFile>> settings;
  for (const auto& name : plan.settingsFiles) {
    settings.push_back(platform::uncommittedCopy(plan.backupDirectory / name, directory / name,
                                                 {plan.backupName + name, name}));
  }
  // Once the record is written the restore is done, whoever renames the files.
  auto record = [&] {
    // prepare() gives each temporary file beside its target. The journal pairs that file's name
    // with the final name, in settingsFiles order.
    std::vector<Renaming> renamings = {{restored.prepare().filename().string(), CatalogueFile}};
    for (std::size_t i = 0; i < settings.size(); ++i) {
      renamings.push_back({settings[i]->prepare().filename().string(), plan.settingsFiles[i]});
    }
    writeJournal(directory, renamings);
  };
  RestoreResult result;
  result.earlierKept =
      store::replaceDatabase(current, restored, kept, {CatalogueFile, KeptCatalogueFile}, record);
  finishJournal(directory);
  // The count is read back from the replaced file rather than taken from the plan.
  result.movies = examine(current, false).rows;
  result.settingsFiles = plan.settingsFiles;
  return result;
}

}  // namespace reelbase::restore
