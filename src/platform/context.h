#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/device/clock.h"
#include "platform/files/directory.h"
#include "platform/kit/kit.h"
#include "platform/kit/menu_bar.h"
#include "platform/store/table_store.h"
#include "platform/terminal/terminal.h"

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

  // Reads REELBASE_PRINTER, REELBASE_DRIVE_A and REELBASE_DRIVE_B; the directory is `directory`.
  static Environment fromProcess(std::filesystem::path directory);
};

// The one application context handed to every command: the terminal and the kit drawn on it,
// the menu bar, the program's directory and database, the devices, the clock and the error
// trap. Nothing of it is global, so two programs can run side by side in one test process.
class Context {
 public:
  Context(platform::Terminal& terminal, Environment environment, const platform::Clock& clock);

  platform::Terminal& terminal;
  kit::Kit kit;
  kit::MenuBar menu;
  const Environment environment;
  const platform::Directory directory;
  const platform::Clock& clock;
  // REELBASE.DB of the program's directory; tables are opened by each command.
  store::Database database;

  // Armed by the commands that print or copy files; disarmed at every main-loop entry.
  bool errorTrapArmed = false;

  // The screen frame, installed by the shell: the background alone, and the full redraw
  // (menu bar defined, background drawn, menu bar shown).
  std::function<void()> drawBackground;
  std::function<void()> redrawScreen;

  // Closes every open table and file (the main loop does this on every pass).
  void closeAll();
};

}  // namespace reelbase
