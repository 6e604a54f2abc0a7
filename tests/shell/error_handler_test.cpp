#include <gtest/gtest.h>

#include <vector>

#include "shell/error_handler.h"
#include "support/program/program_harness.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using platform::RuntimeError;
using testing::ProgramHarness;

struct Case {
  int code;
  std::vector<const char*> lines;  // centred in the box, rows 9 on
};

TEST(ErrorHandler, EachKnownCodeShowsItsMessageThenTheMenu) {
  const std::vector<Case> cases = {
      {25, {"Your Printer is not turned On", "Please turn it on then Try again."}},
      {27, {"Your Printer is out of paper", "Please Add paper and try again."}},
      {68, {"Selected device unavailable."}},
      {71,
       {"Disk not ready.", "Please insert the disk, close the door,",
        "Whatever, Then Please Try Again!!"}},
      {75, {"Invalid path."}},
      {76, {"Path not found."}},
      {86, {"Unit already in database", "Please use a different Unit Code"}},
      {53, {}},  // unknown to the handler: no message at all
  };
  for (const auto& c : cases) {
    ProgramHarness h;
    h.installFiles();
    h.press(Key::Enter);  // closes the message box, if any
    auto& ctx = h.context();
    try {
      shell::handleError(ctx, RuntimeError(c.code, "TEST"));
    } catch (const platform::ScriptEnded&) {
      ADD_FAILURE() << c.code << ": waited for more than one answer";
    }
    const auto& waits = h.terminal.waits();
    if (c.lines.empty()) {
      EXPECT_TRUE(waits.empty()) << c.code;
    } else {
      ASSERT_EQ(waits.size(), 1u) << c.code;
      for (std::size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_NE(waits[0].rowText(9 + static_cast<int>(i)).find(c.lines[i]), std::string::npos)
            << c.code << " line " << i << "\n" << testing::numberedScreen(waits[0]);
      }
    }
    // Afterwards a freshly drawn screen with the menu bar and no box.
    EXPECT_NE(h.row(1).find("Movies  Utilities"), std::string::npos) << c.code;
    EXPECT_EQ(h.screen().text().find("< OK >"), std::string::npos) << c.code;
  }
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
  h.press(Event::text('B'));  // backup, which arms the trap
  h.press(Key::Enter);        // drive A:, which is not ready
  h.press(Key::Enter);        // closes the handler's message
  breakColourFile(h);
  h.press(Key::F1);  // a command that does not arm the trap fails
  auto result = h.run();
  EXPECT_TRUE(h.shown("Please insert the disk, close the door,")) << h.dump();
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.report.find("REELBASE.CFG"), std::string::npos) << result.report;
}

}  // namespace
}  // namespace reelbase
