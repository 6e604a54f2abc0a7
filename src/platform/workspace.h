#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/device/clock.h"
#include "platform/files/directory.h"
#include "platform/store/table_store.h"

namespace reelbase {

// Where the program runs and what stands for its devices: the directory that holds its files,
// the printer setting (REELBASE_PRINTER) and the directories standing for drives A: and B:.
struct Environment {
  std::filesystem::path directory;
  std::string printer;
  std::string driveA;
  std::string driveB;
  bool driveASet = false;
  bool driveBSet = false;
  // The CUPS server to print to; empty: libcups' own choice (CUPS_SERVER, client.conf).
  std::string cupsServer;
  // A printer that takes no data for this long has failed (tests shorten it).
  std::chrono::milliseconds printIdleLimit{30000};
  // Commits of the catalogue wait until they are on the disk (tests may switch it off).
  store::Sync catalogueSync = store::Sync::Full;

  // Reads REELBASE_PRINTER, REELBASE_DRIVE_A and REELBASE_DRIVE_B; the directory is `directory`.
  static Environment fromProcess(std::filesystem::path directory);
};

// What the work on the catalogue and the settings files needs, with no screen: the program's
// directory and database, its devices and the clock. The command line runs on a workspace
// alone; the screen's context builds on one.
class Workspace {
 public:
  Workspace(Environment environment, const platform::Clock& clock);

  const Environment environment;
  const platform::Directory directory;
  const platform::Clock& clock;
  // REELBASE.DB of the program's directory; tables are opened by each command.
  store::Database database;

  // Closes every open table and file (the main loop does this on every pass).
  void closeAll();

  // Whether a file name (relative names from `base`) reaches one of the program's own files in
  // its directory: the catalogue and its journal, the settings files, the printer drivers.
  // Writing a list or an export over one of them would destroy it.
  bool isOwnFile(const std::filesystem::path& name, const std::filesystem::path& base) const;
};

}  // namespace reelbase
