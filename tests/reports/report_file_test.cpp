#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/error_expectation.h"
#include "report_fixture.h"
#include "reports/reports.h"

// The file route never destroys a file: the program's own names are refused, and a list
// replaces an earlier file only once it is whole.
namespace reelbase::reports::testing {
namespace {

using platform::Event;
using platform::Key;

// Summary, "File", the name typed over the field, Enter.
void writeSummaryTo(ReportFixture& f, std::string_view name) {
  f.press({Key::Tab, Key::Enter, Key::Home, Key::CtrlEnd});
  f.type(name);
  f.press(Key::Enter);
}

TEST(ReportFile, TheProgramsOwnNamesAreRefusedAndTheNameAskedAgain) {
  const char* names[] = {"REELBASE.DB",  "reelbase.db",  "reelbase.Cfg",
                         "REELBASE.CFG", "reelbase.nam", "REELBASE.PRN",
                         "EPSON.PRD",    "mine.prd",     "./REELBASE.DB",
                         "REELBASE.BAK", "LINK.LST"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ReportFixture f;
    f.addFilms({film("DRAMA", "ONE")});
    f.dir.write("EPSON.PRD", usualDriver());
    f.dir.write("MINE.PRD", usualDriver());
    f.dir.write("mine.prd", usualDriver());
    // The copy a restore keeps, and a link that reaches it.
    f.dir.write("REELBASE.DB.before-restore", "kept catalogue");
    std::filesystem::create_symlink("REELBASE.DB.before-restore", f.dir / "LINK.LST");
    auto before = ::reelbase::testing::allNames(f.dir.path());
    std::vector<std::string> bytes;
    for (const auto& file : before) bytes.push_back(f.file(file));

    writeSummaryTo(f, name);
    f.press(Key::Enter);   // OK on the refusal
    f.press(Key::Escape);  // the name window again
    summaryList(f.context());

    EXPECT_EQ(f.terminal.pending(), 0u);
    const auto& waits = f.terminal.waits();
    ASSERT_GE(waits.size(), 2u);
    const auto& refusal = waits[waits.size() - 2].text();
    std::string filename = std::filesystem::path(name).filename().string();
    EXPECT_NE(refusal.find(std::string(name) + " is one of Reelbase's own files."),
              std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find("Writing the list there would destroy it."), std::string::npos);
    // The name window is shown again with the name as typed.
    const auto& again = waits.back();
    EXPECT_NE(again.rowText(5).find("Print to File"), std::string::npos);
    EXPECT_NE(again.rowText(7).find(name), std::string::npos) << again.rowText(7);
    // Nothing was written or removed.
    EXPECT_EQ(::reelbase::testing::allNames(f.dir.path()), before);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(f.file(before[i]), bytes[i]);
  }
}

TEST(ReportFile, AfterARefusalAnotherNameIsWritten) {
  ReportFixture f;
  f.addFilms({film("DRAMA", "ONE")});
  writeSummaryTo(f, "REELBASE.CFG");
  f.press(Key::Enter);  // OK on the refusal
  f.press({Key::Home, Key::CtrlEnd});
  f.type("LIST.TXT");
  f.press(Key::Enter);
  summaryList(f.context());
  EXPECT_NE(f.file("LIST.TXT").find("You have  1 movies in your library"), std::string::npos);
}

// A list that fails on the way (the disk fills up) leaves the earlier list as it was and no
// temporary file.
TEST(ReportFile, AFailedListLeavesTheEarlierFileWhole) {
  ReportFixture f;
  f.addFilms(numberedFilms("DRAMA", "FILM", 200));
  f.dir.write("MOVIES.LST", "the earlier list\r\n");
  auto before = ::reelbase::testing::allNames(f.dir.path());
  f.context();  // the catalogue is opened before the limit
  writeSummaryTo(f, "MOVIES.LST");
  ::reelbase::testing::FileSizeLimit limit(4096);
  auto raised = ::reelbase::testing::raisedBy([&] { summaryList(f.context()); });
  EXPECT_EQ(raised.code, platform::error::DiskFull);
  EXPECT_EQ(raised.subject, "MOVIES.LST");
  EXPECT_EQ(f.file("MOVIES.LST"), "the earlier list\r\n");
  EXPECT_EQ(::reelbase::testing::allNames(f.dir.path()), before);
}

// Control characters stored in the catalogue (an escape sequence in a title, a bell in a
// comment, a C1 control) reach neither a file nor the printer: they are written as "?". The
// printer driver's own codes go out as before.
TEST(ReportFile, ControlCharactersFromTheCatalogueAreWrittenAsQuestionMarks) {
  Film evil = film("DRAMA", "EVIL\x1b[2JTITLE");
  evil.comments1 = "ring\x07the bell";
  evil.actor1 =
      "C1\xc2\x9b"
      "control";
  auto controls = [](std::string_view bytes) {
    std::string found;
    for (unsigned char ch : bytes) {
      if ((ch < 0x20 && ch != '\r' && ch != '\n' && ch != '\f') || ch == 0x7F) found += ch;
    }
    return found;
  };

  ReportFixture file;
  file.addFilms({evil});
  file.press({Key::Tab, Key::Enter, Key::Enter});  // "File", MOVIES.LST
  completeList(file.context());
  std::string list = file.file("MOVIES.LST");
  EXPECT_NE(list.find("EVIL?[2JTITLE"), std::string::npos) << list;
  EXPECT_NE(list.find("ring?the bell"), std::string::npos);
  EXPECT_NE(list.find("C1?control"), std::string::npos);
  EXPECT_EQ(controls(list), "");

  ReportFixture printer;
  printer.addFilms({evil});
  printer.press({Key::Enter, Key::Enter});  // "Print", OK on "Sent to ..."
  completeList(printer.context());
  std::string printed = printer.printed();
  EXPECT_NE(printed.find("EVIL?[2JTITLE"), std::string::npos) << printed;
  // Only the driver's codes: ESC x 1 (font) and ESC E (letter quality), then ESC @ (reset).
  EXPECT_EQ(controls(printed), "\x1b\x01\x1b\x1b");
}

}  // namespace
}  // namespace reelbase::reports::testing
