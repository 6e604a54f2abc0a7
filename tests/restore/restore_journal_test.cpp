#include "restore/restore_journal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/runtime_error.h"
#include "restore/restore.h"
#include "support/temp_dir.h"

namespace reelbase::restore {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::vector<std::string> names(const fs::path& directory) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(directory))
    found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

// A restore killed after its record: the next start renames what is left, the record goes.
TEST(RestoreJournal, TheNextStartFinishesARecordedRestore) {
  TempDir dir;
  dir.write("REELBASE.DB", "old catalogue");
  dir.write("REELBASE.NAM", "old name");
  dir.write(".REELBASE.NAM.tmpAAAA1111", "new name");
  // The catalogue was renamed before the kill; its temporary file is gone.
  dir.write("REELBASE.RESTORING",
            ".REELBASE.DB.tmpBBBB2222\tREELBASE.DB\n.REELBASE.NAM.tmpAAAA1111\tREELBASE.NAM\n");
  tidyAfterRestore(dir.path());
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"REELBASE.DB", "REELBASE.NAM"}));
  EXPECT_EQ(dir.read("REELBASE.NAM"), "new name");
  EXPECT_EQ(dir.read("REELBASE.DB"), "old catalogue");
}

// Without a record the old files are all in place: the temporary files are removed.
TEST(RestoreJournal, TheNextStartRemovesTheTemporariesOfAnUnrecordedRestore) {
  TempDir dir;
  dir.write("REELBASE.DB", "old catalogue");
  dir.write(".REELBASE.DB.tmpAAAA1111", "new catalogue");
  dir.write(".REELBASE.DB.tmpAAAA1111-journal", "its journal");
  dir.write(".REELBASE.DB.before-restore.tmpCCCC3333", "");
  dir.write(".REELBASE.CFG.tmpDDDD4444", "3");
  dir.write(".MOVIES.CSV.tmpEEEE5555", "not ours to remove");
  tidyAfterRestore(dir.path());
  EXPECT_EQ(names(dir.path()),
            (std::vector<std::string>{".MOVIES.CSV.tmpEEEE5555", "REELBASE.DB"}));
}

// A record naming anything but the program's temporary files and the files a restore replaces
// renames nothing.
TEST(RestoreJournal, ARecordNamingOtherFilesIsPassedOver) {
  TempDir dir;
  dir.write("MOVIES.CSV", "the user's file");
  dir.write("REELBASE.DB", "catalogue");
  dir.write("REELBASE.RESTORING",
            "REELBASE.DB\tMOVIES.CSV\n../x\tREELBASE.DB\n.REELBASE.DB.tmpAAAA1111\t../y\n"
            "no tab here\n");
  tidyAfterRestore(dir.path());
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"MOVIES.CSV", "REELBASE.DB"}));
  EXPECT_EQ(dir.read("MOVIES.CSV"), "the user's file");
}

// While a restore holds the directory, no start tidies it and no second restore begins.
TEST(RestoreJournal, TheLockKeepsOthersOut) {
  TempDir dir, backup;
  dir.write(".REELBASE.DB.tmpAAAA1111", "being written");
  DirectoryLock restoring(dir.path());
  ASSERT_TRUE(restoring.held());
  tidyAfterRestore(dir.path());
  EXPECT_TRUE(dir.exists(".REELBASE.DB.tmpAAAA1111"));
  RestorePlan plan;
  plan.programDirectory = dir.path();
  plan.backupDirectory = backup.path();
  plan.verdict = BackupVerdict::Usable;
  EXPECT_THROW(restoreFromBackup(plan), platform::RuntimeError);
}

}  // namespace
}  // namespace reelbase::restore
