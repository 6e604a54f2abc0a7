#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <vector>

#include "printer_script.h"
#include "shell/program.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramHarness;
using testing::TempDir;

const std::vector<std::string> BackupFiles = {"REELBASE.CFG", "REELBASE.DB", "REELBASE.NAM",
                                              "REELBASE.PRN"};

std::vector<std::string> filesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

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

  void expectCopied(const std::string& name) const {
    EXPECT_EQ(drive.read(name), h.dir.read(name)) << name;
  }
};

const std::vector<Event> DriveA = {Event::of(Key::Enter)};
const std::vector<Event> DriveB = {Event::of(Key::Tab), Event::of(Key::Enter)};

void expectBackAtMenu(const ProgramHarness& h) {
  EXPECT_NE(h.row(1).find("Movies  Utilities"), std::string::npos) << h.dump();
  EXPECT_EQ(h.screen().text().find("< OK >"), std::string::npos) << h.dump();
}

TEST(Backup, AllFourFilesByteForByteOverLongerEarlierCopies) {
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

TEST(Backup, CopyFailingMidwayKeepsTheEarlierBackupWhole) {
  BackupSetup s;
  auto databaseSize = std::filesystem::file_size(s.h.dir / "REELBASE.DB");
  rlim_t limit = databaseSize + 1000;
  // A name file far beyond the limit: its copy fails in the middle of a block.
  s.h.dir.write("REELBASE.NAM", std::string(limit + 2 * 28672, 'n'));
  s.drive.write("REELBASE.NAM", "EARLIER NAME\r\n");
  s.drive.write("REELBASE.PRN", "EARLIER PRINTER");

  std::optional<FileSizeLimit> full;
  s.h.acceptVersionMessage();
  s.h.press(Event::alt('U'));
  s.h.press(Event::text('B'));
  s.h.terminal.pushAction([&] { full.emplace(limit); });
  s.h.press(Key::Enter);  // A:
  s.h.terminal.pushAction([&] { full.reset(); });
  s.h.press(Key::Enter);  // OK on the handler's message
  auto result = s.h.run();
  full.reset();

  // The handler says the disk is full, then the menu comes back with the trap disarmed.
  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_TRUE(s.h.shown("Disk full")) << s.h.dump();
  EXPECT_FALSE(s.h.shown("is complete"));
  expectBackAtMenu(s.h);
  EXPECT_FALSE(s.h.context().errorTrapArmed);
  // The copies before the failing one are complete; the failing and later ones are the
  // earlier backup, whole; no partial file is left.
  s.expectCopied("REELBASE.DB");
  s.expectCopied("REELBASE.CFG");
  EXPECT_EQ(s.drive.read("REELBASE.NAM"), "EARLIER NAME\r\n");
  EXPECT_EQ(s.drive.read("REELBASE.PRN"), "EARLIER PRINTER");
  EXPECT_EQ(filesIn(s.drive.path()), BackupFiles);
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
