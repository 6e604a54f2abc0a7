#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backup/backup.h"
#include "model/schema.h"
#include "platform/base/runtime_error.h"
#include "platform/device/clock.h"
#include "restore/restore.h"
#include "support/sqlite_dump.h"
#include "support/temp_dir.h"
#include "support/torn_catalogue.h"

// The backup without a screen, as the command line runs it, and a backup brought back by the
// restore.
namespace reelbase::backup {
namespace {

namespace fs = std::filesystem;
using reelbase::testing::dumpDatabase;
using reelbase::testing::filesIn;
using reelbase::testing::integrityOf;
using reelbase::testing::TempDir;

void makeCatalogue(const fs::path& file, int movies) {
  store::Database database(file);
  catalogue::openMovies(database);
  catalogue::openTypes(database);
  catalogue::createIndexes(database);
  database.closeAll();
  reelbase::testing::addMoviesDirectly(file, 1, movies);
}

struct Directories {
  TempDir program;
  TempDir backup;
  platform::FixedClock clock{platform::Date{2026, 12, 13}};

  Directories() { makeCatalogue(program / "REELBASE.DB", 6); }

  std::vector<std::string> backUp(std::vector<std::string>* told = nullptr) {
    Environment environment;
    environment.directory = program.path();
    Workspace workspace(environment, clock);
    return backup::backUp(workspace, {backup.path(), "B/"}, [&](const std::string& file) {
      if (told) told->push_back(file);
    });
  }
};

// The catalogue first, then the settings files that exist, in their order; the earlier copies
// replaced, other files and what interrupted backups left behind handled as they should be.
TEST(BackupEngine, CopiesTheCatalogueAndTheSettingsThatExist) {
  struct Case {
    std::vector<std::string> settings;  // written in the program's directory
    std::vector<std::string> copied;
  };
  const Case cases[] = {
      {{}, {"REELBASE.DB"}},
      {{"REELBASE.DST", "REELBASE.NAM"}, {"REELBASE.DB", "REELBASE.NAM", "REELBASE.DST"}},
      {{"REELBASE.CFG", "REELBASE.NAM", "REELBASE.PRN", "REELBASE.DST"},
       {"REELBASE.DB", "REELBASE.CFG", "REELBASE.NAM", "REELBASE.PRN", "REELBASE.DST"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.settings));
    Directories d;
    for (const auto& name : c.settings) d.program.write(name, name + " now\r\n");
    d.backup.write("REELBASE.NAM", std::string(100000, 'o'));  // an earlier, longer copy
    d.backup.write(".REELBASE.CFG.tmpAB12CD34", "left by a killed backup");
    d.backup.write("OTHER.TXT", "untouched");

    std::vector<std::string> told;
    EXPECT_EQ(d.backUp(&told), c.copied);
    EXPECT_EQ(told, c.copied);

    EXPECT_EQ(integrityOf(d.backup / "REELBASE.DB"), "ok");
    EXPECT_EQ(dumpDatabase(d.backup / "REELBASE.DB"), dumpDatabase(d.program / "REELBASE.DB"));
    for (const auto& name : c.settings) EXPECT_EQ(d.backup.read(name), name + " now\r\n");
    std::vector<std::string> expected = c.copied;
    expected.push_back("OTHER.TXT");
    // The earlier NAM copy stays when the program has none: the backup only adds and replaces.
    if (std::find(expected.begin(), expected.end(), "REELBASE.NAM") == expected.end())
      expected.push_back("REELBASE.NAM");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(d.backup.path()), expected);
  }
}

TEST(BackupEngine, AFailureNamesTheFileAndLeavesNoCopy) {
  Directories d;
  fs::remove(d.program / "REELBASE.DB");
  d.program.write("REELBASE.DB", "not a database at all, but long enough to be looked at");
  try {
    d.backUp();
    FAIL() << "a file that is no catalogue was backed up";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.subject(), "REELBASE.DB");
  }
  EXPECT_FALSE(fs::exists(d.backup / "REELBASE.DB"));
}

// The chosen printer queue goes with the other settings to the backup and comes back with them.
TEST(BackupEngine, TheQueueSettingIsBackedUpAndRestored) {
  Directories d;
  d.program.write("REELBASE.DST", "\"Office Laser\"\r\n");
  d.program.write("REELBASE.NAM", "MY MOVIES\r\n");
  d.backUp();
  EXPECT_EQ(d.backup.read("REELBASE.DST"), "\"Office Laser\"\r\n");

  d.program.write("REELBASE.DST", "\"\"\r\n");  // chosen again after the backup
  auto plan = restore::planRestore(d.program.path(), d.backup.path(), "B/");
  ASSERT_EQ(plan.verdict, restore::BackupVerdict::Usable) << plan.cause;
  auto result = restore::restoreFromBackup(plan);
  EXPECT_EQ(result.settingsFiles, (std::vector<std::string>{"REELBASE.NAM", "REELBASE.DST"}));
  EXPECT_EQ(d.program.read("REELBASE.DST"), "\"Office Laser\"\r\n");
}

}  // namespace
}  // namespace reelbase::backup
