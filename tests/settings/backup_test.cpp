#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <vector>

#include "printer_script.h"
#include "shell/program.h"
#include "support/sqlite_dump.h"
#include "support/torn_catalogue.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramHarness;
using testing::filesIn;
using testing::TempDir;

const std::vector<std::string> BackupFiles = {"REELBASE.CFG", "REELBASE.DB", "REELBASE.NAM",
                                              "REELBASE.PRN"};

// A program directory with all four files and a drive directory standing for A: or B:.
struct BackupSetup {
  ProgramHarness h;
  TempDir drive;

  explicit BackupSetup(char letter = 'A') {
    h.installFiles();
    h.dir.write("REELBASE.PRN", testing::bytes({27, 15, 0, 13, 10, 0,  0,  0, 13, 10,
                                                0,  0,  0, 13, 10, 27, 64, 0, 13, 10}));
    if (letter == 'A') {
      h.environment.driveA = drive.path().string();
      h.environment.driveASet = true;
    } else {
      h.environment.driveB = drive.path().string();
      h.environment.driveBSet = true;
    }
  }

  // Utilities, Backup, and the drive question answered with these keys.
  void startBackup(std::vector<Event> answer) {
    h.acceptVersionMessage();
    h.press(Event::alt('U'));
    h.press(Event::text('B'));
    for (auto key : answer) h.press(key);
  }

  // The settings files byte for byte; the catalogue as what it holds (a copy through SQLite's
  // backup is the same database, not necessarily the same bytes), and whole.
  void expectCopied(const std::string& name) const {
    if (name != "REELBASE.DB") {
      EXPECT_EQ(drive.read(name), h.dir.read(name)) << name;
      return;
    }
    EXPECT_EQ(testing::integrityOf(drive / name), "ok");
    EXPECT_EQ(testing::dumpDatabase(drive / name), testing::dumpDatabase(h.dir / name));
  }
};

const std::vector<Event> DriveA = {Event::of(Key::Enter)};
const std::vector<Event> DriveB = {Event::of(Key::Tab), Event::of(Key::Enter)};

void expectBackAtMenu(const ProgramHarness& h) {
  EXPECT_NE(h.row(1).find("Movies  Utilities"), std::string::npos) << h.dump();
  EXPECT_EQ(h.screen().text().find("< OK >"), std::string::npos) << h.dump();
}

TEST(Backup, AllFourFilesOverLongerEarlierCopies) {
  BackupSetup s;
  for (const auto& name : BackupFiles) s.drive.write(name, std::string(200000, 'o'));
  s.drive.write("OTHER.TXT", "untouched");
  s.startBackup(DriveA);
  s.h.press(Key::Enter);  // OK on the completion message
  auto result = s.h.run();
  EXPECT_EQ(result.status, 0) << result.report;
  for (const auto& name : BackupFiles) s.expectCopied(name);
  EXPECT_EQ(s.drive.read("OTHER.TXT"), "untouched");
  std::vector<std::string> expected = {"OTHER.TXT"};
  expected.insert(expected.end(), BackupFiles.begin(), BackupFiles.end());
  EXPECT_EQ(filesIn(s.drive.path()), expected);  // no temporary file left behind
  EXPECT_TRUE(s.h.shown("Backup to drive A: is complete"));
  expectBackAtMenu(s.h);
}

// Records every screen the program presents, so that the progress window, which is gone
// before the program next waits for a key, can be seen.
class RecordingTerminal : public platform::ScriptedTerminal {
 public:
  void present(const platform::Screen& screen, platform::Cursor cursor) override {
    presented.push_back(screen);
    ScriptedTerminal::present(screen, cursor);
  }
  std::vector<platform::Screen> presented;
};

TEST(Backup, DriveBTexts) {
  BackupSetup s('B');
  RecordingTerminal terminal;
  terminal.push({Event::of(Key::Enter), Event::alt('U'), Event::text('B'), Event::of(Key::Tab),
                 Event::of(Key::Enter)});
  std::optional<platform::Screen> completion;
  terminal.pushAction([&] { completion = terminal.screen(); });
  terminal.push(Event::of(Key::Enter));
  Context ctx(terminal, s.h.environment, s.h.clock);
  shell::Program(ctx, true).run();

  for (const auto& name : BackupFiles) s.expectCopied(name);
  auto progress = std::find_if(terminal.presented.begin(), terminal.presented.end(),
                               [](const platform::Screen& screen) {
                                 return screen.text().find("To Drive") != std::string::npos;
                               });
  ASSERT_NE(progress, terminal.presented.end());
  // Inner rows 6 to 8, columns 11 to 50: the line centred on row 7, the title on the frame.
  EXPECT_EQ(testing::cellsOf(*progress, 7, 22, 16), "To Drive B: ....")
      << testing::numberedScreen(*progress);
  EXPECT_EQ(testing::cellsOf(*progress, 5, 26, 9), " Copying ")
      << testing::numberedScreen(*progress);
  EXPECT_EQ(testing::cellsOf(*progress, 5, 10, 1), "╔");
  ASSERT_TRUE(completion);
  EXPECT_NE(completion->rowText(9).find("Backup to drive B: is complete"), std::string::npos)
      << testing::numberedScreen(*completion);
  // The copy closed the progress window: the completion message stands alone.
  EXPECT_EQ(completion->text().find("To Drive"), std::string::npos)
      << testing::numberedScreen(*completion);
}

TEST(Backup, DriveNotReady) {
  for (bool set : {false, true}) {
    BackupSetup s;
    if (set) {
      s.h.environment.driveA = (s.drive / "missing").string();
    } else {
      s.h.environment.driveA.clear();
      s.h.environment.driveASet = false;
    }
    s.startBackup(DriveA);
    s.h.press(Key::Enter);  // OK on the handler's message
    auto result = s.h.run();
    EXPECT_EQ(result.status, 0) << result.report;
    EXPECT_TRUE(s.h.shown("Disk not ready.")) << set;
    EXPECT_TRUE(s.h.shown("Please insert the disk, close the door,")) << set;
    EXPECT_TRUE(s.h.shown("Whatever, Then Please Try Again!!")) << set;
    EXPECT_FALSE(s.h.shown("is complete")) << set;
    EXPECT_TRUE(filesIn(s.drive.path()).empty()) << set;
    expectBackAtMenu(s.h);
  }
}

TEST(Backup, NoDatabaseNoQuestion) {
  BackupSetup s;
  s.h.acceptVersionMessage();
  s.h.terminal.pushAction([&] { std::filesystem::remove(s.h.dir / "REELBASE.DB"); });
  s.h.press(Event::alt('U'));
  s.h.press(Event::text('B'));
  platform::Screen message;
  s.h.terminal.pushAction([&] { message = s.h.terminal.screen(); });
  s.h.press(Key::Enter);
  s.h.run();
  EXPECT_NE(message.rowText(9).find("The Data File Does Not Exist!!!!"), std::string::npos)
      << testing::numberedScreen(message);
  EXPECT_NE(message.rowText(10).find("Please Restart the Program!!!"), std::string::npos);
  EXPECT_FALSE(s.h.shown("Would You Like to Backup to"));
  EXPECT_TRUE(filesIn(s.drive.path()).empty());
}

TEST(Backup, QuitOrEscapeCopiesNothing) {
  const std::vector<std::vector<Event>> answers = {
      {Event::of(Key::Tab), Event::of(Key::Tab), Event::of(Key::Enter)}, {Event::of(Key::Escape)}};
  for (const auto& answer : answers) {
    BackupSetup s;
    s.startBackup(answer);
    s.h.run();
    EXPECT_TRUE(s.h.shown("Would You Like to Backup to"));
    EXPECT_TRUE(s.h.shown("Drive A: or Drive B:"));
    EXPECT_TRUE(filesIn(s.drive.path()).empty());
    EXPECT_FALSE(s.h.shown("To Drive"));
    expectBackAtMenu(s.h);
  }
}

TEST(Backup, MissingSettingsFileIsSkipped) {
  BackupSetup s;
  std::filesystem::remove(s.h.dir / "REELBASE.PRN");  // no printer chosen yet
  s.drive.write("REELBASE.PRN", "EARLIER PRINTER");
  s.startBackup(DriveA);
  s.h.press(Key::Enter);
  auto result = s.h.run();
  EXPECT_EQ(result.status, 0) << result.report;
  for (const char* name : {"REELBASE.DB", "REELBASE.CFG", "REELBASE.NAM"}) s.expectCopied(name);
  EXPECT_EQ(s.drive.read("REELBASE.PRN"), "EARLIER PRINTER");  // other files are not touched
  EXPECT_FALSE(s.h.dir.exists("REELBASE.PRN"));                // no empty file made here
  EXPECT_TRUE(s.h.shown("Backup to drive A: is complete"));
}

// Lowers the process's file size limit, so that a write beyond it fails (EFBIG), as a disk
// that fills up does. It holds for root as well, unlike file permissions.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = nullptr;
};

// A disk that fills up while one file is copied: the backup says so and stops; the copies made
// before it are complete, the failing one and the later ones are the earlier backup, whole, and
// no partial or temporary file is left.
TEST(Backup, FullDiskShowsAMessageAndKeepsTheEarlierBackupWhole) {
  struct Case {
    const char* failing;
    std::vector<std::string> copied;
  };
  const Case cases[] = {
      {"REELBASE.DB", {}},
      {"REELBASE.NAM", {"REELBASE.DB", "REELBASE.CFG"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    BackupSetup s;
    testing::addMoviesDirectly(s.h.dir / "REELBASE.DB", 1, 40);
    auto databaseSize = std::filesystem::file_size(s.h.dir / "REELBASE.DB");
    bool databaseFails = std::string(c.failing) == "REELBASE.DB";
    rlim_t limit = databaseFails ? databaseSize / 2 : databaseSize + 1000;
    if (!databaseFails) s.h.dir.write("REELBASE.NAM", std::string(limit + 2 * 28672, 'n'));
    s.drive.write("REELBASE.DB", "EARLIER CATALOGUE");
    s.drive.write("REELBASE.NAM", "EARLIER NAME\r\n");
    s.drive.write("REELBASE.PRN", "EARLIER PRINTER");
    std::string earlierCfg = databaseFails ? "EARLIER COLOUR" : "";
    if (databaseFails) s.drive.write("REELBASE.CFG", earlierCfg);

    std::optional<FileSizeLimit> full;
    s.h.acceptVersionMessage();
    s.h.press(Event::alt('U'));
    s.h.press(Event::text('B'));
    s.h.terminal.pushAction([&] { full.emplace(limit); });
    s.h.press(Key::Enter);  // A:
    platform::Screen message;
    s.h.terminal.pushAction([&] {
      full.reset();
      message = s.h.terminal.screen();
    });
    s.h.press(Key::Enter);  // OK on the message
    auto result = s.h.run();
    full.reset();

    EXPECT_EQ(result.status, 0) << result.report;
    EXPECT_NE(message.rowText(9).find("There is not enough room on Drive A:"), std::string::npos)
        << testing::numberedScreen(message);
    EXPECT_NE(message.rowText(10).find("The backup is not complete: the earlier"),
              std::string::npos);
    EXPECT_NE(
        message.rowText(11).find(std::string("copy of ") + c.failing + " there is left as it was."),
        std::string::npos)
        << testing::numberedScreen(message);
    EXPECT_FALSE(s.h.shown("is complete"));
    expectBackAtMenu(s.h);
    for (const auto& name : c.copied) s.expectCopied(name);
    if (databaseFails) {
      EXPECT_EQ(s.drive.read("REELBASE.DB"), "EARLIER CATALOGUE");
      EXPECT_EQ(s.drive.read("REELBASE.CFG"), earlierCfg);
    }
    EXPECT_EQ(s.drive.read("REELBASE.NAM"), "EARLIER NAME\r\n");
    EXPECT_EQ(s.drive.read("REELBASE.PRN"), "EARLIER PRINTER");
    EXPECT_EQ(filesIn(s.drive.path()), BackupFiles);
  }
}

// Another program was killed in the middle of a change: the file holds half-written pages and
// a hot journal lies beside it. The backup takes the catalogue as it was before that change.
TEST(Backup, CatalogueLeftMidChangeByAKilledWriterIsCopiedWhole) {
  BackupSetup s;
  auto file = s.h.dir / "REELBASE.DB";
  testing::addMoviesDirectly(file, 1, 30);
  auto committed = testing::dumpDatabase(file);
  testing::TempDir plain;

  s.h.acceptVersionMessage();
  s.h.press(Event::alt('U'));
  s.h.press(Event::text('B'));
  s.h.terminal.pushAction([&] {
    ASSERT_TRUE(testing::leaveTornCatalogue(file));
    ASSERT_TRUE(s.h.dir.exists("REELBASE.DB-journal"));
    // What a byte copy of the file alone would have taken: not the committed catalogue.
    std::filesystem::copy_file(file, plain / "REELBASE.DB");
    std::string bytesCopy;
    try {
      bytesCopy = testing::integrityOf(plain / "REELBASE.DB") +
                  testing::dumpDatabase(plain / "REELBASE.DB");
    } catch (const std::exception& error) {
      bytesCopy = error.what();
    }
    EXPECT_NE(bytesCopy, "ok" + committed);
  });
  s.h.press(Key::Enter);  // A:
  s.h.press(Key::Enter);  // OK on the completion message
  auto result = s.h.run();

  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_TRUE(s.h.shown("Backup to drive A: is complete"));
  EXPECT_EQ(testing::integrityOf(s.drive / "REELBASE.DB"), "ok");
  EXPECT_EQ(testing::dumpDatabase(s.drive / "REELBASE.DB"), committed);
  EXPECT_FALSE(s.drive.exists("REELBASE.DB-journal"));
}

TEST(Backup, TemporaryFilesOfAnInterruptedBackupAreRemoved) {
  BackupSetup s;
  const std::vector<std::string> leftovers = {
      ".REELBASE.DB.tmpAB12CD34", ".REELBASE.DB.tmpAB12CD34-journal", ".REELBASE.NAM.tmp0000ZZZZ",
      ".REELBASE.PRN.tmpQWERTY12"};
  const std::vector<std::string> others = {".REELBASE.DB.tmpSHORT", ".hidden", "NOTES.TXT",
                                           ".REELBASE.DB.tmpab12cd34"};
  for (const auto& name : leftovers) s.drive.write(name, "left over");
  for (const auto& name : others) s.drive.write(name, "kept");
  s.startBackup(DriveA);
  s.h.press(Key::Enter);
  auto result = s.h.run();
  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_TRUE(s.h.shown("Backup to drive A: is complete"));
  for (const auto& name : leftovers) EXPECT_FALSE(s.drive.exists(name)) << name;
  for (const auto& name : others) EXPECT_EQ(s.drive.read(name), "kept") << name;
  for (const auto& name : BackupFiles) s.expectCopied(name);
}

TEST(Backup, DestinationThatIsADirectoryGivesInvalidPath) {
  BackupSetup s;
  std::filesystem::create_directory(s.drive / "REELBASE.CFG");
  s.drive.write("REELBASE.NAM", "EARLIER NAME\r\n");
  s.startBackup(DriveA);
  s.h.press(Key::Enter);  // OK on the handler's message
  auto result = s.h.run();
  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_TRUE(s.h.shown("Invalid path."));
  EXPECT_FALSE(s.h.shown("is complete"));
  expectBackAtMenu(s.h);
  s.expectCopied("REELBASE.DB");
  EXPECT_TRUE(std::filesystem::is_directory(s.drive / "REELBASE.CFG"));
  EXPECT_EQ(s.drive.read("REELBASE.NAM"), "EARLIER NAME\r\n");
  EXPECT_EQ(filesIn(s.drive.path()),
            (std::vector<std::string>{"REELBASE.CFG", "REELBASE.DB", "REELBASE.NAM"}));
}

}  // namespace
}  // namespace reelbase
