#include "shell/error_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/text.h"
#include "support/program/program_harness.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using platform::RuntimeError;
using testing::ProgramHarness;

struct Case {
  platform::RuntimeError error;
  std::vector<const char*> lines;  // centred in the box, rows 9 on
};

// The program's explanation where it has one, the run-time's text otherwise, and in both cases
// a last line naming what failed.
TEST(ErrorHandler, EveryCodeShowsItsMessageAndWhatFailedThenTheMenu) {
  const std::vector<Case> cases = {
      {{25, "LPT1"},
       {"Your Printer is not turned On", "Please turn it on then Try again.", "LPT1"}},
      {{27, "LPT1"}, {"Your Printer is out of paper", "Please Add paper and try again.", "LPT1"}},
      {{68, "lp"}, {"Selected device unavailable.", "lp"}},
      {{71, "A:REELBASE.DB"},
       {"Disk not ready.", "Please insert the disk, close the door,",
        "Whatever, Then Please Try Again!!", "A:REELBASE.DB"}},
      {{75, "MOVIES.LST", "Permission denied"}, {"Invalid path.", "MOVIES.LST: Permission denied"}},
      {{76, "NO/X.LST"}, {"Path not found.", "NO/X.LST"}},
      {{86, "REELBASE.DB"},
       {"Unit already in database", "Please use a different Unit Code", "REELBASE.DB"}},
      {{53, "EPSON.PRD", "No such file or directory"},
       {"File not found", "EPSON.PRD: No such file or directory"}},
      {{61, "MOVIES.LST", "No space left on device"},
       {"Disk full", "MOVIES.LST: No space left on device"}},
      {{62, "REELBASE.NAM"}, {"Input past end of file", "REELBASE.NAM"}},
      {{5, "printer code 300"}, {"Illegal function call", "printer code 300"}},
      {{57, "MOVIES.LST"}, {"Device I/O error", "MOVIES.LST"}},
      {{70, "REELBASE.DB"}, {"Permission denied", "REELBASE.DB"}},
      {{99, "A|B"}, {"Unprintable error", "A?B"}},  // a "|" in a name breaks no line
      {{61, ""}, {"Disk full"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.code());
    ProgramHarness h;
    h.installFiles();
    h.press(Key::Enter);  // closes the message box
    auto& ctx = h.context();
    try {
      shell::handleError(ctx, c.error);
    } catch (const platform::ScriptEnded&) {
      ADD_FAILURE() << "waited for more than one answer";
    }
    const auto& waits = h.terminal.waits();
    ASSERT_EQ(waits.size(), 1u);
    for (std::size_t i = 0; i < 4; ++i) {
      std::u32string cells;
      for (int column = 10; column <= 70; ++column) {
        cells.push_back(waits[0].at(9 + static_cast<int>(i), column).ch);
      }
      std::string row = platform::encodeUtf8(cells);
      std::string expected = i < c.lines.size() ? c.lines[i] : "";
      auto start = row.find_first_not_of(' ');
      std::string shown = start == std::string::npos
                              ? ""
                              : row.substr(start, row.find_last_not_of(' ') - start + 1);
      EXPECT_EQ(shown, expected) << "line " << i << "\n" << testing::numberedScreen(waits[0]);
    }
    // Afterwards a freshly drawn screen with the menu bar and no box.
    EXPECT_NE(h.row(1).find("Movies  Utilities"), std::string::npos);
    EXPECT_EQ(h.screen().text().find("< OK >"), std::string::npos);
  }
}

// The printer layer says what went wrong; the screen adds where its menu lets the user mend it.
TEST(ErrorHandler, PrintFailuresTellTheRemedyInTheMenusWords) {
  using platform::PrintFailure;
  using platform::PrintRemedy;
  const std::string LongQueue(50, 'Q');
  const struct {
    PrintFailure failure;
    std::string text;
  } cases[] = {
      {PrintFailure(68, "CUPS", "CUPS has no default printer.", PrintRemedy::ChooseDefaultQueue),
       "CUPS has no default printer.|Choose one in Utilities, Printer, Define,|"
       "or make one the default with lpadmin -d."},
      {PrintFailure(68, "GONE", "CUPS has no printer GONE.", PrintRemedy::ChooseAnotherQueue),
       "CUPS has no printer GONE.|Choose another in Utilities, Printer, Define."},
      // A long name wraps before the remedy's own line.
      {PrintFailure(68, LongQueue, "CUPS has no printer " + LongQueue + ".",
                    PrintRemedy::ChooseAnotherQueue),
       "CUPS has no printer|" + LongQueue + ".|Choose another in Utilities, Printer, Define."},
      {PrintFailure(61, "OUT", "The disk that holds OUT is full."),
       "The disk that holds OUT is full."},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::printFailureText(c.failure), c.text);
}

TEST(ErrorHandler, MissingStoreAsksWhetherToLeave) {
  {
    ProgramHarness h;
    h.installFiles();
    h.press(Key::Enter);  // the message
    h.press(Key::Enter);  // "Yes" to leaving
    EXPECT_THROW(shell::handleError(h.context(), RuntimeError(73, "REELBASE.DB")),
                 platform::ProgramEnd);
    EXPECT_NE(h.terminal.waits()[0].text().find("You forgot to load the ISAM TSR program"),
              std::string::npos);
    EXPECT_NE(h.terminal.waits()[1].text().find("Leaving The Reelbase Program."),
              std::string::npos);
  }
  {
    ProgramHarness h;
    h.installFiles();
    h.press(Key::Enter);
    h.press(Key::Tab);
    h.press(Key::Enter);  // "No"
    shell::handleError(h.context(), RuntimeError(73, "REELBASE.DB"));
    EXPECT_NE(h.row(1).find("Movies  Utilities"), std::string::npos);
  }
}

// A colour file that cannot be read makes the next command that paints it fail.
void breakColourFile(ProgramHarness& h) {
  h.terminal.pushAction([&h] { h.dir.write("REELBASE.CFG", "99999\r\n"); });
}

TEST(ErrorHandler, ErrorBeforeAnyArmingEndsTheProgramWithTheReport) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  breakColourFile(h);
  h.press(Key::F1);
  auto result = h.run();
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.report.find("REELBASE.CFG"), std::string::npos) << result.report;
  EXPECT_NE(result.report.find("Overflow"), std::string::npos) << result.report;
}

TEST(ErrorHandler, TrapHandlesOneErrorThenASecondEndsTheProgram) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Event::alt('U'));
  h.press(Event::text('B'));  // backup, whose errors the handler shows
  h.press(Key::Enter);        // drive A:, which is not ready
  h.press(Key::Enter);        // closes the handler's message
  breakColourFile(h);
  h.press(Key::F1);  // a command whose errors end the run fails
  auto result = h.run();
  EXPECT_TRUE(h.shown("Please insert the disk, close the door,")) << h.dump();
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.report.find("REELBASE.CFG"), std::string::npos) << result.report;
}

}  // namespace
}  // namespace reelbase
