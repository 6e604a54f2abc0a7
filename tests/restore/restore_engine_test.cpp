#include <gtest/gtest.h>

#include <filesystem>

#include "model/schema.h"
#include "restore/restore.h"
#include "support/sqlite_dump.h"
#include "support/temp_dir.h"
#include "support/torn_catalogue.h"

// The restore without a screen, as the command line runs it, on current catalogues in the
// states that other programs and crashes leave behind.
namespace reelbase::restore {
namespace {

namespace fs = std::filesystem;
using reelbase::testing::dumpDatabase;
using reelbase::testing::integrityOf;
using reelbase::testing::TempDir;
using namespace catalogue;

void makeCatalogue(const fs::path& file, int movies) {
  store::Database database(file);
  openMovies(database);
  openTypes(database);
  createIndexes(database);
  database.closeAll();
  reelbase::testing::addMoviesDirectly(file, 1, movies);
}

struct Directories {
  TempDir program;
  TempDir backup;

  Directories() { makeCatalogue(backup / "REELBASE.DB", 7); }
  fs::path current() const { return program / "REELBASE.DB"; }

  RestoreResult restore() const {
    auto plan = planRestore(program.path(), backup.path(), backup.path().string() + "/");
    EXPECT_EQ(plan.verdict, BackupVerdict::Usable) << plan.cause;
    return restoreFromBackup(plan);
  }

  void expectRestored() const {
    EXPECT_EQ(integrityOf(current()), "ok");
    EXPECT_EQ(dumpDatabase(current()), dumpDatabase(backup / "REELBASE.DB"));
    EXPECT_FALSE(program.exists("REELBASE.DB-journal"));
    store::Database database(current());
    EXPECT_EQ(openMovies(database).rowCount(), 7);  // the program takes it as its own
  }
};

// A hot journal beside the current catalogue belongs to the old file: it is rolled back into
// the kept copy, and never applied to the restored one.
TEST(RestoreEngine, CurrentCatalogueLeftMidChangeIsKeptAsCommittedAndLeavesNoJournal) {
  Directories d;
  makeCatalogue(d.current(), 12);
  auto committed = dumpDatabase(d.current());
  ASSERT_TRUE(reelbase::testing::leaveTornCatalogue(d.current()));
  ASSERT_TRUE(d.program.exists("REELBASE.DB-journal"));

  auto result = d.restore();
  EXPECT_TRUE(result.earlierKept);
  EXPECT_EQ(result.movies, 7);
  d.expectRestored();
  EXPECT_EQ(integrityOf(d.program / "REELBASE.DB.before-restore"), "ok");
  EXPECT_EQ(dumpDatabase(d.program / "REELBASE.DB.before-restore"), committed);
}

// A current file that SQLite cannot read is kept byte for byte, and nothing that SQLite could
// take for the restored file's journal or log stays beside it.
TEST(RestoreEngine, CurrentFileThatIsNoDatabaseIsKeptByteForByte) {
  Directories d;
  d.program.write("REELBASE.DB", "not a database at all");
  d.program.write("REELBASE.DB-journal", std::string(512, 'j'));
  d.program.write("REELBASE.DB-wal", std::string(512, 'w'));

  auto result = d.restore();
  EXPECT_TRUE(result.earlierKept);
  d.expectRestored();
  EXPECT_FALSE(d.program.exists("REELBASE.DB-wal"));
  EXPECT_EQ(d.program.read("REELBASE.DB.before-restore"), "not a database at all");
}

TEST(RestoreEngine, WithoutACurrentCatalogueNothingIsKept) {
  for (bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile ? "empty file" : "no file");
    Directories d;
    if (emptyFile) d.program.write("REELBASE.DB", "");
    auto plan = planRestore(d.program.path(), d.backup.path(), "");
    EXPECT_EQ(plan.current.exists, emptyFile);
    EXPECT_FALSE(plan.current.movies);
    auto result = restoreFromBackup(plan);
    EXPECT_FALSE(result.earlierKept);
    d.expectRestored();
    EXPECT_FALSE(d.program.exists("REELBASE.DB.before-restore"));
  }
}

// What an interrupted restore left (its temporary files) goes at the next one; the settings files
// the backup does not hold are left alone.
TEST(RestoreEngine, LeftoversOfAnInterruptedRestoreAreRemoved) {
  Directories d;
  makeCatalogue(d.current(), 3);
  d.program.write(".REELBASE.DB.tmpAAAA1111", "half a catalogue");
  d.program.write(".REELBASE.DB.before-restore.tmpBBBB2222", "half a kept copy");
  d.program.write(".REELBASE.NAM.tmpCCCC3333", "half a name");
  d.program.write("REELBASE.PRN", "MY PRINTER");
  d.backup.write("REELBASE.NAM", "BACKED UP\r\n");

  auto result = d.restore();
  EXPECT_EQ(result.settingsFiles, std::vector<std::string>{"REELBASE.NAM"});
  d.expectRestored();
  for (const char* name : {".REELBASE.DB.tmpAAAA1111", ".REELBASE.DB.before-restore.tmpBBBB2222",
                           ".REELBASE.NAM.tmpCCCC3333"}) {
    EXPECT_FALSE(d.program.exists(name)) << name;
  }
  EXPECT_EQ(d.program.read("REELBASE.NAM"), "BACKED UP\r\n");
  EXPECT_EQ(d.program.read("REELBASE.PRN"), "MY PRINTER");
}

}  // namespace
}  // namespace reelbase::restore
