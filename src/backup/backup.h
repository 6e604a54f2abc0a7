#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/workspace.h"

// Backup: the catalogue and the settings files of the program's directory copied into a backup
// directory (the directory standing for drive A: or B:, or one named on the command line). No
// screen: the menu command and the command line share it.
namespace reelbase::backup {

struct BackupTarget {
  std::filesystem::path directory;
  std::string name;  // put before the backup's file names in errors ("A:", or a path)
};

// Told after each file that is whole in the backup, with its name.
using FileCopied = std::function<void(const std::string& file)>;

// Copies REELBASE.DB, as one consistent snapshot checked page by page, and then each settings
// file that exists (one not made yet is skipped rather than left behind empty), in that order.
// Each file is written to a hidden temporary file and renamed over the earlier copy only when
// whole; what interrupted backups left in the directory is removed first. The workspace's
// tables are closed first. Returns the files copied, in order. Failures are run-time errors
// naming the file (a full disk: platform::error::DiskFull, the earlier copy left as it was).
std::vector<std::string> backUp(Workspace& workspace, const BackupTarget& target,
                                const FileCopied& copied = {});

}  // namespace reelbase::backup
