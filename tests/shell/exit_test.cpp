#include <gtest/gtest.h>

#include "support/program/program_harness.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramHarness;

TEST(Exit, QuestionShowsCentredLinesAndButtons) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Event::ctrl('X'));
  h.run();
  // Inner rows 8 to 10 hold the text, 12 the buttons; inner columns 14 to 65.
  EXPECT_EQ(h.cells(8, 14, 52), "           Leaving The Reelbase Program.            ");
  EXPECT_EQ(h.cells(10, 14, 52), "        Are you sure you want to do this?           ");
  EXPECT_EQ(h.cells(12, 14 + 13, 7), "< Yes >");
  EXPECT_EQ(h.cells(12, 14 + 33, 6), "< No >");
}

TEST(Exit, EnterLeavesOnAClearedWhiteOnBlackScreen) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Event::ctrl('X'));
  h.press(Key::Enter);
  auto result = h.run();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(h.terminal.pending(), 0u);
  EXPECT_EQ(h.screen().text(), platform::Screen{}.text());
  EXPECT_EQ(h.screen().at(10, 10).fg, platform::colour::White);
  EXPECT_EQ(h.screen().at(10, 10).bg, platform::colour::Black);
}

TEST(Exit, NoTabEnterEscapeAndClickOnNoKeepTheProgramRunning) {
  // The exit box has inner rows 8 to 12 and columns 14 to 65; "No" starts at inner column 34.
  const std::vector<std::vector<Event>> answers = {
      {Event::of(Key::Tab), Event::of(Key::Enter)},
      {Event::of(Key::Escape)},
      {Event::press(12, 14 + 33 + 1), Event::release(12, 14 + 33 + 1)},
  };
  for (const auto& answer : answers) {
    ProgramHarness h;
    h.installFiles();
    h.acceptVersionMessage();
    h.press(Event::ctrl('X'));
    for (const auto& key : answer) h.press(key);
    h.press(Event::of(Key::F4));  // the program goes on: the next command runs
    auto result = h.run();
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(h.shown("Please Add Movies prior to Looking at them!")) << h.dump();
  }
}

}  // namespace
}  // namespace reelbase
