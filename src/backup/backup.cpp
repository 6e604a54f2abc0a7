/*
 * Backs up the catalogue and the settings files. The workspace's tables are closed, and
 * temporaries left in the target directory by interrupted backups are removed. Then the database
 * is copied as a snapshot, followed by each settings file that exists. Each file is reported
 * through the callback once it is copied, and the names are returned in that same order.
 */
#include "backup/backup.h"

#include "platform/files/atomic_file.h"
#include "platform/files/copy_file.h"
#include "platform/store/database_copy.h"
#include "settings/backup_files.h"

namespace reelbase::backup {

namespace {

using settings::CatalogueFile;
using settings::SettingsFiles;

// Clears leftover temporaries for every file a backup can write, the catalogue and all settings
// files, whether or not this run will copy them.
void removeLeftovers(const std::filesystem::path& directory) {
  platform::removeLeftoverTemporaries(directory / CatalogueFile);
  for (const char* name : SettingsFiles) platform::removeLeftoverTemporaries(directory / name);
}

}  // namespace

std::vector<std::string> backUp(Workspace& workspace, const BackupTarget& target,
                                const FileCopied& copied) {
  workspace.closeAll();
  removeLeftovers(target.directory);
  std::vector<std::string> files;
  auto done = [&](const std::string& name) {
    files.push_back(name);
    if (copied) copied(name);
  };

  // The second name of each CopyNames pair is the target's name put before the file name, as
  // errors show it; a target named "A:" gives "A:" followed by the catalogue's file name.
  store::copyDatabase(workspace.directory.pathOf(CatalogueFile), target.directory / CatalogueFile,
                      platform::CopyNames{CatalogueFile, target.name + CatalogueFile});
  done(CatalogueFile);
  for (const char* name : SettingsFiles) {
    // A settings file that does not exist yet is skipped, so it is neither copied nor listed in
    // the result.
    if (!workspace.directory.exists(name)) continue;
    platform::copyFile(workspace.directory.pathOf(name), target.directory / name,
                       platform::CopyNames{name, target.name + name});
    done(name);
  }
  return files;
}

}  // namespace reelbase::backup
