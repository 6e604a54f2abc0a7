
/*
 * Drives the program through the Utilities menu's Backup and Restore, with a temporary directory
 * standing for drive A:, and checks what the files hold afterwards. RestoreSetup installs the
 * program's files with twelve movies and points drive A: at its directory. Its helpers plant a
 * backup there, start Restore from the menu, and record the screen at a later wait for input. The
 * round trip backs up, changes the catalogue between commands, restores, and compares database
 * dumps. The refusal and comparison cases check that the program directory's files are left
 * exactly as they were.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "support/program/program_harness.h"
#include "support/sqlite_dump.h"
#include "support/torn_catalogue.h"

namespace reelbase::catalogue {
namespace {

namespace fs = std::filesystem;
using platform::Event;
using platform::Key;
using reelbase::testing::dumpDatabase;
using reelbase::testing::integrityOf;
using reelbase::testing::ProgramHarness;
using reelbase::testing::sqlExecute;
using reelbase::testing::filesIn;
using reelbase::testing::TempDir;

// Sets a file's time of last change to a local date and time.
void setChangeTime(const fs::path& file, int year, int month, int day, int hour, int minute) {
  // mktime reads years from 1900 and months from 0. So 2026-12-10 09:15 becomes tm_year 126,
  // tm_mon 11, tm_mday 10.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  // A value of -1 lets mktime decide whether daylight saving applies at that local time.
  local.tm_isdst = -1;
  // The first time is the access time and the second the modification time; both get the same
  // moment.
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// The program's directory with a catalogue of 12 movies and its settings, and a directory
// standing for drive A:.
struct RestoreSetup {
  ProgramHarness h;
  TempDir drive;

  RestoreSetup() {
    h.installFiles();
    // Movies numbered 1 to 12 are written straight into the file, not typed through the program.
    reelbase::testing::addMoviesDirectly(catalogue(), 1, 12);
    // The path and the flag are set together. The "no drive" case clears both so that drive A: is
    // not there at all.
    h.environment.driveA = drive.path().string();
    h.environment.driveASet = true;
  }

  fs::path catalogue() const { return h.dir / "REELBASE.DB"; }

  // A backup on the drive made from the current catalogue, then changed by `change` (SQL).
  void makeBackup(const std::string& change = "") const {
    // copy_file fails if the target already exists, so makeBackup can be called only once for each
    // setup.
    fs::copy_file(catalogue(), drive / "REELBASE.DB");
    if (!change.empty()) sqlExecute(drive / "REELBASE.DB", change);
    // The drive's REELBASE.NAM differs from the program's "TEST LIBRARY". This shows whether a
    // refused restore copied anything.
    drive.write("REELBASE.NAM", "DRIVE LIBRARY\r\n");
  }

  // Utilities, Restore, and the drive question answered with Enter (A:).
  void startRestore() {
    h.acceptVersionMessage();
    h.press(Event::alt('U'));
    h.press(Event::text('R'));
    h.press(Key::Enter);
  }

  // Records the screen at the next wait for input.
  void recordScreen(platform::Screen& screen) {
    // The screen is captured by reference. It must outlive run(), because the action runs only at
    // the next wait for input.
    h.terminal.pushAction([this, &screen] { screen = h.terminal.screen(); });
  }
};

// Back up with the menu, change and delete movies, restore with the menu: the catalogue is the
// backup again, the one it replaced is kept beside it, and the program works on the restored one.
TEST(Restore, RoundTripBringsTheBackupBackAndKeepsTheEarlierCatalogue) {
  RestoreSetup s;
  std::string backedUp, changed;
  s.h.acceptVersionMessage();
  s.h.press(Event::alt('U'));
  s.h.press(Event::text('B'));
  s.h.press(Key::Enter);  // A:
  s.h.press(Key::Enter);  // OK on "Backup to drive A: is complete"
  // This runs at the wait after the backup notice is answered. backedUp is dumped first, then the
  // catalogue and library name change before Restore is chosen.
  s.h.terminal.pushAction([&] {
    backedUp = dumpDatabase(s.catalogue());
    sqlExecute(s.catalogue(),
               "UPDATE Movies SET ACTOR1 = 'CHANGED' WHERE MOVIETITLE = 'MOVIE 2';"
               "DELETE FROM Movies WHERE MOVIETITLE IN ('MOVIE 5', 'MOVIE 6', 'MOVIE 7');");
    s.h.dir.write("REELBASE.NAM", "CHANGED LIBRARY\r\n");
    changed = dumpDatabase(s.catalogue());
  });
  s.h.press(Event::alt('U'));
  s.h.press(Event::text('R'));
  s.h.press(Key::Enter);  // A:
  // "Yes" on the comparison question replaces the catalogue.
  s.h.press(Key::Enter);  // Yes
  platform::Screen notice;
  s.recordScreen(notice);
  s.h.press(Key::Enter);  // OK on the notice
  s.h.press(Key::F4);     // Look at Movies opens the restored catalogue
  platform::Screen look;
  s.recordScreen(look);
  auto result = s.h.run();

  EXPECT_EQ(result.status, 0) << result.report;
  // The changes must really differ from the backup, or the restore check would prove nothing.
  EXPECT_NE(backedUp, changed);
  EXPECT_EQ(integrityOf(s.catalogue()), "ok");
  EXPECT_EQ(dumpDatabase(s.catalogue()), backedUp);
  // The replaced catalogue, with three movies deleted and MOVIE 2 changed, is kept under the new
  // name.
  EXPECT_EQ(dumpDatabase(s.h.dir / "REELBASE.DB.before-restore"), changed);
  EXPECT_EQ(s.h.dir.read("REELBASE.NAM"), "TEST LIBRARY\r\n");
  // Exactly these four files remain, so the restore leaves no temporary files beside them.
  EXPECT_EQ(filesIn(s.h.dir.path()),
            (std::vector<std::string>{"REELBASE.CFG", "REELBASE.DB", "REELBASE.DB.before-restore",
                                      "REELBASE.NAM"}));
  const char* noticeLines[] = {"Restore from Drive A: is complete",
                               "The catalogue now holds 12 movies.",
                               "Also restored: REELBASE.CFG, REELBASE.NAM",
                               "The earlier catalogue is kept as REELBASE.DB.before-restore"};
  // The notice's lines are expected on screen rows 9 to 12, one line per row.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(notice.rowText(9 + i).find(noticeLines[i]), std::string::npos)
        << reelbase::testing::numberedScreen(notice);
  }
  // Twelve movies again, because the three deleted after the backup are back.
  EXPECT_NE(look.text().find("Movie Number:  1 Of:  12"), std::string::npos)
      << reelbase::testing::numberedScreen(look);
}

// Each refused backup says which way it is refused; the program's files stay as they were and
// the comparison is never shown.
TEST(Restore, RefusalsSayWhyAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(RestoreSetup&)> prepare;
    std::vector<std::string> message;
  };
  const std::vector<std::string> damaged = {"The backup on Drive A: is damaged",
                                            "and cannot be restored.", "Nothing was changed."};
  const std::vector<std::string> foreign = {"The REELBASE.DB on Drive A: is not",
                                            "a Reelbase catalogue.", "Nothing was changed."};
  const std::vector<Case> cases = {
      {"no drive",
       [](RestoreSetup& s) {
         s.h.environment.driveA.clear();
         s.h.environment.driveASet = false;
       },
       {"Disk not ready.", "Please insert the disk, close the door,"}},
      {"no copy on the drive",
       [](RestoreSetup& s) { s.drive.write("REELBASE.NAM", "DRIVE LIBRARY\r\n"); },
       {"There is no backup on Drive A:", "REELBASE.DB is not there.", "Nothing was changed."}},
      {"a copy torn in half",
       [](RestoreSetup& s) {
         // Extra movies make the file span more pages, so cutting it in half tears through data.
         reelbase::testing::addMoviesDirectly(s.catalogue(), 100, 200);
         s.makeBackup();
         fs::resize_file(s.drive / "REELBASE.DB", fs::file_size(s.drive / "REELBASE.DB") / 2);
       },
       damaged},
      {"a copy with a page overwritten",
       [](RestoreSetup& s) {
         reelbase::testing::addMoviesDirectly(s.catalogue(), 100, 200);
         s.makeBackup();
         std::string bytes = s.drive.read("REELBASE.DB");
         // Twelve bytes at offset 4096 are overwritten, leaving the file at its full length.
         std::fill_n(bytes.begin() + 4096, 12, '\xFF');  // the header of the second page
         s.drive.write("REELBASE.DB", bytes);
       },
       damaged},
      {"an empty copy", [](RestoreSetup& s) { s.drive.write("REELBASE.DB", ""); }, damaged},
      {"a foreign SQLite file",
       [](RestoreSetup& s) {
         // SQLite creates the file, with only an unrelated table in it.
         sqlExecute(s.drive / "REELBASE.DB", "CREATE TABLE Recipes (Name TEXT, Steps TEXT);");
       },
       foreign},
      {"a text file",
       [](RestoreSetup& s) { s.drive.write("REELBASE.DB", "Title,Year\r\nCasablanca,1942\r\n"); },
       foreign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreSetup s;
    c.prepare(s);
    // Snapshots of the catalogue bytes and the directory listing, taken before Restore, are
    // compared after the run.
    auto catalogueBytes = s.h.dir.read("REELBASE.DB");
    auto before = filesIn(s.h.dir.path());
    s.startRestore();
    platform::Screen message;
    s.recordScreen(message);
    s.h.press(Key::Enter);  // OK
    auto result = s.h.run();

    EXPECT_EQ(result.status, 0) << result.report;
    for (std::size_t i = 0; i < c.message.size(); ++i) {
      EXPECT_NE(message.rowText(9 + static_cast<int>(i)).find(c.message[i]), std::string::npos)
          << reelbase::testing::numberedScreen(message);
    }
    // Each refusal comes before the comparison question.
    EXPECT_FALSE(s.h.shown("Restore the Catalogue from"));
    EXPECT_EQ(s.h.dir.read("REELBASE.DB"), catalogueBytes);
    EXPECT_EQ(s.h.dir.read("REELBASE.NAM"), "TEST LIBRARY\r\n");
    EXPECT_EQ(filesIn(s.h.dir.path()), before);
  }
}

// The question shows both catalogues side by side; "No" and Escape leave everything as it was.
TEST(Restore, ComparisonShowsBothCataloguesAndNoChangesNothing) {
  // The background is drawn in the screen colour on itself: only its pieces of text show.
  const std::string expected =
      R"(  Movies  Utilities  Reports  Help                                              
                                                                                
                                                            Reelbase            
                                    Reelbase                                    
            Reelbase                                                            
        ┌─────────────────────────────────────────────────────────────┐         
        │            Restore the Catalogue from Drive A:              │ Reelbase
        │                                                             │         
        │                               Backup           Current      │         
Reelbase│      Movies                        8                12      │         
        │      Last changed   12-10-2026 09:15  12-12-2026 14:05      │         
        │                                                             │         
        │         Replace the current catalogue and settings          │         
        │                      with the backup?                       │         
        ├─────────────────────────────────────────────────────────────┤         
        │                < Yes >                < No >                │ Reelbase
        └─────────────────────────────────────────────────────────────┘         
                        Reelbase                                                
Reelbase                                                                        
                                                                                
                                                            Reelbase            
                                    Reelbase                                    
            Reelbase                                                            
                                                                                
                                                                                )";
  struct Answer {
    const char* name;
    std::vector<Event> keys;
  };
  // Tab moves from "Yes" to "No" before Enter.
  const std::vector<Answer> answers = {{"No", {Event::of(Key::Tab), Event::of(Key::Enter)}},
                                       {"Escape", {Event::of(Key::Escape)}}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.name);
    RestoreSetup s;
    // Titles compare as text. MOVIE 6 to MOVIE 9 sort above 'MOVIE 5' and are deleted. MOVIE 10 to
    // 12 start with '1', sort below, and stay, leaving 12 - 4 = 8.
    s.makeBackup("DELETE FROM Movies WHERE MOVIETITLE > 'MOVIE 5'");  // 8 are left
    s.drive.write("REELBASE.CFG", " 3 \r\n");
    // The question shows these times as month-day-year with hours and minutes.
    setChangeTime(s.drive / "REELBASE.DB", 2026, 12, 10, 9, 15);
    setChangeTime(s.catalogue(), 2026, 12, 12, 14, 5);
    auto catalogueBytes = s.h.dir.read("REELBASE.DB");
    auto before = filesIn(s.h.dir.path());
    s.startRestore();
    platform::Screen question;
    s.recordScreen(question);
    for (const auto& key : answer.keys) s.h.press(key);
    auto result = s.h.run();

    EXPECT_EQ(result.status, 0) << result.report;
    EXPECT_EQ(question.text(), expected) << reelbase::testing::numberedScreen(question);
    EXPECT_EQ(s.h.dir.read("REELBASE.DB"), catalogueBytes);
    EXPECT_EQ(s.h.dir.read("REELBASE.CFG"), " 1 \r\n");
    EXPECT_EQ(filesIn(s.h.dir.path()), before);
    // No completion notice means nothing was restored.
    EXPECT_FALSE(s.h.shown("is complete"));
  }
}

}  // namespace
}  // namespace reelbase::catalogue
