/*
 * Checks Directory's pattern matching, exact lookup and removal inside a temporary directory.
 * Patterns take * and ? over whole characters and are case-sensitive. Matches come back in the
 * order the system lists the entries and never include a directory. A hidden name matches only a
 * pattern that itself starts with a dot. Failures are run-time errors whose subject is the name as
 * given.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/files/directory.h"
#include "platform/files/error_expectation.h"
#include "support/temp_dir.h"

namespace reelbase::platform {
namespace {

using testing::raisedBy;

// The names of a directory in the order the system lists them.
std::vector<std::string> listingOrder(const std::filesystem::path& path) {
  // Gives the names exactly as readdir yields them, . and .. included; callers keep only the names
  // they expect, so those two never count.
  std::vector<std::string> names;
  DIR* handle = opendir(path.c_str());
  while (dirent* entry = readdir(handle)) names.emplace_back(entry->d_name);
  closedir(handle);
  return names;
}

TEST(Directory, MatchesInDirectoryOrder) {
  testing::TempDir dir;
  // A set sorts by name, which in general differs from the listing order, so the expected order
  // has to come from readdir.
  const std::set<std::string> drivers = {"LASER.PRD", "EPSON.PRD", "A.PRD",
                                         "ZZ.PRD",    "PLAIN.PRD", "MX80.PRD"};
  for (const auto& name : drivers) dir.write(name, "x");
  dir.write("REELBASE.PRN", "x");
  // Neither REELBASE.PRN, this dot-prefixed name nor the directory SUB.PRD may show among the
  // *.PRD matches.
  dir.write(".LASER.PRD.tmpABCDEFGH", "x");
  std::filesystem::create_directory(dir / "SUB.PRD");

  std::vector<std::string> expected;
  for (const auto& name : listingOrder(dir.path())) {
    if (drivers.count(name)) expected.push_back(name);
  }
  // Comparing vectors, not sets, makes the order of the matches part of the check.
  EXPECT_EQ(Directory(dir.path()).match("*.PRD"), expected);
}

TEST(Directory, PatternsTakeStarAndQuestionMarkByCharacters) {
  testing::TempDir dir;
  for (const char* name : {"LASER.PRD", "EPSON.PRD", "REELBASE.PRN", "REELBASE.DB", "laser.prd",
                           "AB", "\xc3\x89T\xc3\x89.PRD", ".HIDDEN"}) {
    dir.write(name, "x");
  }
  using Names = std::set<std::string>;
  const std::pair<const char*, Names> cases[] = {
      {"*.PRD", {"LASER.PRD", "EPSON.PRD", "\xc3\x89T\xc3\x89.PRD"}},
      {"*.prd", {"laser.prd"}},
      {"REELBASE.*", {"REELBASE.PRN", "REELBASE.DB"}},
      {"?????.PRD", {"LASER.PRD", "EPSON.PRD"}},
      {"???.PRD", {"\xc3\x89T\xc3\x89.PRD"}},
      {"A?", {"AB"}},
      {"A?B", {}},
      {"*A*S*R.*", {"LASER.PRD"}},
      {"REELBASE.PRN", {"REELBASE.PRN"}},
      {"", {}},
      {".*", {".HIDDEN"}},
      {"*",
       {"LASER.PRD", "EPSON.PRD", "REELBASE.PRN", "REELBASE.DB", "laser.prd", "AB",
        "\xc3\x89T\xc3\x89.PRD"}},
  };
  Directory directory(dir.path());
  for (const auto& [pattern, names] : cases) {
    auto found = directory.match(pattern);
    EXPECT_EQ(Names(found.begin(), found.end()), names) << pattern;
  }
}

TEST(Directory, LooksUpRegularFilesByExactName) {
  testing::TempDir dir;
  dir.write("REELBASE.DB", "x");
  std::filesystem::create_directory(dir / "REELBASE.PRN");
  Directory directory(dir.path());
  EXPECT_TRUE(directory.exists("REELBASE.DB"));
  // Lookup is case-sensitive: reelbase.db is not found although REELBASE.DB exists.
  EXPECT_FALSE(directory.exists("reelbase.db"));
  // A directory by that name does not count as an existing file.
  EXPECT_FALSE(directory.exists("REELBASE.PRN"));
  EXPECT_FALSE(directory.exists("REELBASE.CFG"));
  EXPECT_EQ(directory.pathOf("REELBASE.DB"), dir / "REELBASE.DB");
}

TEST(Directory, RemovesFilesAndReportsWhatCannotBeRemoved) {
  testing::TempDir dir;
  dir.write("OLD.LST", "x");
  std::filesystem::create_directory(dir / "SUB");
  Directory directory(dir.path());
  directory.remove("OLD.LST");
  EXPECT_FALSE(dir.exists("OLD.LST"));
  // A second remove of the same name finds nothing and reports FileNotFound with the name as
  // passed.
  auto missing = raisedBy([&] { directory.remove("OLD.LST"); });
  EXPECT_EQ(missing.code, error::FileNotFound);
  EXPECT_EQ(missing.subject, "OLD.LST");
  // A name under a missing subdirectory is PathNotFound, a directory given to remove is
  // PathFileAccess, and matching in a missing directory is PathNotFound.
  EXPECT_EQ(raisedBy([&] { directory.remove("NO/OLD.LST"); }).code, error::PathNotFound);
  EXPECT_EQ(raisedBy([&] { directory.remove("SUB"); }).code, error::PathFileAccess);
  EXPECT_EQ(raisedBy([&] { Directory(dir / "GONE").match("*"); }).code, error::PathNotFound);
}

}  // namespace
}  // namespace reelbase::platform
