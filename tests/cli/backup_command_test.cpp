/*
 * Runs the backup command in process through the command-line fixture and checks what it copies
 * and what it refuses. A successful run copies REELBASE.DB, .NAM, .PRN and .DST into the named
 * directory and lists them in that order on standard output. Every refusal must write nothing to
 * standard output or to the backup directory, and must leave the program directory's file list as
 * it was. Refusals exit with 1, and bad usage exits with 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "support/sqlite_dump.h"
#include "support/temp_dir.h"

namespace reelbase::cli {
namespace {

namespace fs = std::filesystem;
using reports::testing::film;
using reports::testing::ReportFixture;
using testing::runCli;
using reelbase::testing::dumpDatabase;
using reelbase::testing::filesIn;
using reelbase::testing::TempDir;

TEST(CliBackup, CopiesTheCatalogueAndSettingsAndNamesThem) {
  ReportFixture fixture;
  fixture.addFilms({film("DRAMA", "CASABLANCA"), film("WESTERN", "RED RIVER")});
  fixture.dir.write("REELBASE.DST", "\"Office\"\r\n");
  TempDir backup;
  auto run = runCli(fixture, {"backup", backup.path().string()});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output, "Backup to " + backup.path().string() +
                            " is complete\nCopied: REELBASE.DB, REELBASE.NAM, REELBASE.PRN, "
                            "REELBASE.DST\n");
  // The databases are compared through dumpDatabase rather than byte by byte, so the copy must
  // hold the same contents.
  EXPECT_EQ(dumpDatabase(backup / "REELBASE.DB"), dumpDatabase(fixture.dir / "REELBASE.DB"));
  EXPECT_EQ(backup.read("REELBASE.DST"), "\"Office\"\r\n");
  EXPECT_EQ(backup.read("REELBASE.PRN"), fixture.dir.read("REELBASE.PRN"));
  // The backup directory must hold exactly these four files and nothing more.
  EXPECT_EQ(filesIn(backup.path()), (std::vector<std::string>{"REELBASE.DB", "REELBASE.DST",
                                                               "REELBASE.NAM", "REELBASE.PRN"}));
}

TEST(CliBackup, RefusalsAndUsage) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // "BACKUP" stands for a backup directory, "HERE" for
                                         // the program's directory
    int status;
    const char* error;
  };
  const Case cases[] = {
      {"no directory", {"backup"}, 2, "backup needs the directory to copy into"},
      {"two directories", {"backup", "BACKUP", "BACKUP"}, 2, "backup takes one directory"},
      {"an option", {"backup", "--yes", "BACKUP"}, 2, "backup: unknown option --yes"},
      {"no such directory", {"backup", "BACKUP/none"}, 1, "none: no such directory"},
      {"the program's own", {"backup", "HERE"}, 1, "this is the program's own directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture fixture;
    fixture.addFilms({film("DRAMA", "CASABLANCA")});
    TempDir backup;
    std::vector<std::string> arguments;
    for (std::string argument : c.arguments) {
      // Only the six-character placeholder is replaced and any suffix is kept. So "BACKUP/none"
      // becomes a child of the existing temporary directory that does not exist.
      if (argument.starts_with("BACKUP")) argument.replace(0, 6, backup.path().string());
      // Appending "/." names the fixture directory by a different spelling, and the command is
      // still expected to recognise it as the program's own directory.
      if (argument == "HERE") argument = (fixture.dir / ".").string();
      arguments.push_back(argument);
    }
    // The snapshot is taken before the run. runCli deletes its STDOUT.OUT afterwards, so any other
    // file the command left behind would show up as a difference.
    auto before = filesIn(fixture.dir.path());
    auto run = runCli(fixture, arguments);
    EXPECT_EQ(run.status, c.status) << run.errors;
    // The message only has to contain the expected text, which leaves room for a prefix before it.
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(filesIn(backup.path()).empty());
    EXPECT_EQ(filesIn(fixture.dir.path()), before);
  }
}

TEST(CliBackup, NoCatalogueIsRefused) {
  ReportFixture fixture;
  // The fixture's context has the catalogue open, so its tables are closed before the file is
  // deleted.
  fixture.context().closeAll();
  fs::remove(fixture.dir / "REELBASE.DB");
  TempDir backup;
  auto run = runCli(fixture, {"backup", backup.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("REELBASE.DB"), std::string::npos) << run.errors;
  EXPECT_TRUE(filesIn(backup.path()).empty());
  // The refusal must not create a catalogue in place of the missing one.
  EXPECT_FALSE(fixture.dir.exists("REELBASE.DB"));
}

}  // namespace
}  // namespace reelbase::cli
