#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/sqlite_dump.h"
#include "support/temp_dir.h"
#include "tmux_session.h"

namespace reelbase::testing {
namespace {

bool fileHolds(const std::filesystem::path& path, std::size_t size) {
  std::error_code error;
  return std::filesystem::file_size(path, error) == size && !error;
}

// The real program in tmux: create a printer driver, make it the default printer and back
// everything up to the directory standing for drive A:, then find the bytes on disk.
TEST(SettingsEndToEnd, CreateSelectAndBackUpAPrinterDriver) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program;
  TempDir drive;
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E LIBRARY\r\n");
  TmuxOptions options;
  options.directory = program.path();
  options.environment = {{"REELBASE_DRIVE_A", drive.path().string()}};
  TmuxSession session(reelbaseBinary().string(), options);

  ASSERT_TRUE(session.waitFor("Version")) << session.screen();
  session.sendKeys({"Enter"});
  // A first start: the program makes REELBASE.DB and says so.
  ASSERT_TRUE(session.waitFor("I create it for you.")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // Utilities, Printer, Create: name E2E, pitch codes 27 and 15.
  session.sendKeys({"M-u"});
  session.sendText("P");
  ASSERT_TRUE(session.waitFor("What would you like to do???")) << session.screen();
  session.sendKeys({"Tab", "Enter"});
  ASSERT_TRUE(session.waitFor("Printer Name:")) << session.screen();
  session.sendText("e2e");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Creating Printer Driver: E2E.PRD")) << session.screen();
  session.sendText("27");
  session.sendKeys({"Tab"});
  session.sendText("15");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitUntil([&](const std::string&) {
    return fileHolds(program / "E2E.PRD", 20);
  })) << session.screen();

  // Utilities, Printer, Define: the one driver, chosen with OK.
  session.sendKeys({"M-u"});
  session.sendText("P");
  ASSERT_TRUE(session.waitFor("What would you like to do???")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("E2E.PRD")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitUntil([&](const std::string&) {
    return fileHolds(program / "REELBASE.PRN", 20);
  })) << session.screen();

  // Utilities, Backup, drive A:.
  session.sendKeys({"M-u"});
  session.sendText("B");
  ASSERT_TRUE(session.waitFor("Drive A: or Drive B:")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Backup to drive A: is complete")) << session.screen();
  session.sendKeys({"Enter"});

  const std::string zeroLine("\0\0\0\r\n", 5);
  const std::string driver =
      std::string("\x1B\x0F", 2) + std::string(1, '\0') + "\r\n" + zeroLine + zeroLine + zeroLine;
  EXPECT_EQ(program.read("E2E.PRD"), driver);
  EXPECT_EQ(drive.read("REELBASE.PRN"), driver);
  for (const char* name : {"REELBASE.CFG", "REELBASE.NAM", "REELBASE.PRN"}) {
    EXPECT_EQ(drive.read(name), program.read(name)) << name;
  }
  // The catalogue is copied through SQLite: the same database, whole.
  EXPECT_EQ(integrityOf(drive / "REELBASE.DB"), "ok");
  EXPECT_EQ(dumpDatabase(drive / "REELBASE.DB"), dumpDatabase(program / "REELBASE.DB"));
  EXPECT_FALSE(drive.exists("E2E.PRD"));  // only the program's own four files are backed up

  // Utilities, Restore, drive A:, Yes: the backup comes back and the earlier catalogue is kept.
  program.write("REELBASE.NAM", "CHANGED SINCE\r\n");
  session.sendKeys({"M-u"});
  session.sendText("R");
  ASSERT_TRUE(session.waitFor("Would You Like to Restore from")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Restore the Catalogue from Drive A:")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Restore from Drive A: is complete")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  EXPECT_EQ(program.read("REELBASE.NAM"), "E2E LIBRARY\r\n");
  EXPECT_EQ(dumpDatabase(program / "REELBASE.DB"), dumpDatabase(drive / "REELBASE.DB"));
  EXPECT_EQ(dumpDatabase(program / "REELBASE.DB.before-restore"),
            dumpDatabase(drive / "REELBASE.DB"));
}

}  // namespace
}  // namespace reelbase::testing
