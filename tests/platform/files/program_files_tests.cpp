/*
 * Checks how the program recognises its own files. isProgramFileName judges the last path
 * component by name alone and ignores case. isOwnFile first follows links and .., reading relative
 * names from a base directory. Every name in the ProgramFiles table must pass the name check and
 * appear in the README's table of files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/files/program_files.h"
#include "support/temp_dir.h"

namespace reelbase::platform {
namespace {

namespace fs = std::filesystem;
using reelbase::testing::TempDir;

// Only the final component counts: ./REELBASE.DB is own while REELBASE.DB/MOVIES.LST is not. Any
// REELBASE.* name counts, and so do dot-prefixed .tmp names built on them; a driver must end in
// .PRD after a stem that is neither empty nor hidden.
TEST(ProgramFileName, RecognisesTheProgramsOwnFilesInAnyCase) {
  const struct {
    const char* name;
    bool own;
  } cases[] = {
      {"REELBASE.DB", true},
      {"reelbase.db", true},
      {"ReelBase.Db", true},
      {"REELBASE.DB-journal", true},
      {"reelbase.db-wal", true},
      {"REELBASE.CFG", true},
      {"reelbase.nam", true},
      {"REELBASE.PRN", true},
      {"REELBASE.DST", true},
      {"REELBASE.DB.before-restore", true},
      {"reelbase.db.BEFORE-RESTORE", true},
      {"REELBASE.RESTORING", true},
      {".REELBASE.DB.tmpAB12CD34", true},
      {".reelbase.db.before-restore.tmpAB12CD34", true},
      {"REELBASE.LST", true},  // any REELBASE.* name
      {"REELBASE.DB.LST", true},
      {"EPSON.PRD", true},
      {"my.prd", true},
      {"./REELBASE.DB", true},
      {"../other/reelbase.cfg", true},
      {"/abs/path/REELBASE.BAK", true},
      {"MOVIES.LST", false},
      {"REELBASE", false},
      {"MYREELBASE.DB", false},
      {"REELBASE.DB/MOVIES.LST", false},
      {"PRD", false},
      {".PRD", false},  // hidden, so no driver
      {"EPSON.PRD.TXT", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isProgramFileName(c.name), c.own) << c.name;
}

// Every name of the table is one the check refuses.
TEST(ProgramFileName, EveryNameOfTheTableIsOwn) {
  // Each table name must pass the check, whatever case it is written in.
  for (const char* name : ProgramFiles) EXPECT_TRUE(isProgramFileName(name)) << name;
}

// The check resolves links and "..", from the base for relative names.
TEST(OwnFile, NamesThatReachAnOwnFileThroughLinksOrDotDot) {
  TempDir dir;
  fs::create_directory(dir / "program");
  fs::create_directory(dir / "other");
  // The kept catalogue file sits in program; other/copy.csv links to it, and other/link links to
  // the whole program directory.
  testing::writeBytes(dir / "program" / KeptCatalogueFile, "kept");
  fs::create_symlink(dir / "program" / KeptCatalogueFile, dir / "other" / "copy.csv");
  fs::create_symlink(dir / "program", dir / "other" / "link");
  const struct {
    fs::path name;
    fs::path base;
    bool own;
  } cases[] = {
      {"copy.csv", dir / "other", true},
      {dir / "other" / "copy.csv", "/", true},
      {"link/REELBASE.DB.before-restore", dir / "other", true},
      {"../program/reelbase.db.before-restore", dir / "other", true},
      {"link/../link/REELBASE.NAM", dir / "other", true},
      {"other/../program/x/../REELBASE.DB", dir.path(), true},
      {"other/copy.csv/..", dir.path(), false},  // a directory
      {"movies.csv", dir / "program", false},
      {"link/movies.csv", dir / "other", false},
  };
  // copy.csv is own only through its link target, since its own name is none of the program's; a
  // name that ends in a directory, or reaches the program directory under a foreign name like
  // movies.csv, is not own.
  for (const auto& c : cases) EXPECT_EQ(isOwnFile(c.name, c.base), c.own) << c.name;
}

// The README's table of the program's files lists every name of the table.
TEST(ProgramFileName, TheReadmeListsEveryName) {
  // REELBASE_SOURCE_DIR must name the source tree, where README.md is read from.
  std::string readme = testing::readBytes(fs::path(REELBASE_SOURCE_DIR) / "README.md");
  for (const char* name : ProgramFiles) {
    // Each name must open a table cell in backticks, in the form | `NAME`, so a passing mention
    // elsewhere in the text does not count.
    EXPECT_NE(readme.find(std::string("| `") + name + "`"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace reelbase::platform
