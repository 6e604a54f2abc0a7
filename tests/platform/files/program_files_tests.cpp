#include <gtest/gtest.h>

#include "platform/files/program_files.h"

namespace reelbase::platform {
namespace {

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
      {"EPSON.PRD", true},
      {"my.prd", true},
      {"./REELBASE.DB", true},
      {"../other/reelbase.cfg", true},
      {"MOVIES.LST", false},
      {"REELBASE.LST", false},
      {"REELBASE.DB.LST", false},
      {"REELBASE", false},
      {"PRD", false},
      {".PRD", false},  // hidden, so no driver
      {"EPSON.PRD.TXT", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isProgramFileName(c.name), c.own) << c.name;
}

}  // namespace
}  // namespace reelbase::platform
