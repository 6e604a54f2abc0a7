/*
 * Checks what the program does from start-up to the main menu: a first start with no files, a
 * start with all files, a missing colour file, the version message, a display without colours, and
 * recovery from an interrupted restore. Each test sets up the harness directory, queues keys and
 * runs. It then checks terminal.waits (the screens at which the program waited for input), the
 * files left in the directory, or the colours of screen cells.
 */
#include <gtest/gtest.h>

#include "support/program/program_harness.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramHarness;

// With no installFiles, the program must create the database, ask for a colour and a library name,
// and then show the menu.
TEST(StartUp, FirstStartRunsCreationColourAndNameThenShowsTheMenu) {
  ProgramHarness h;
  h.acceptVersionMessage();
  h.press(Key::Enter);                             // database notice
  h.press(Key::BackTab);                           // colour list: focus from OK to the list
  for (int i = 0; i < 4; ++i) h.press(Key::Down);  // Black, Blue, Green, Cyan, Red
  h.press(Key::Enter);
  h.type("smith family");
  h.press(Key::Enter);
  auto result = h.run();

  EXPECT_EQ(result.status, 0) << result.report;
  const auto& waits = h.terminal.waits();
  ASSERT_GE(waits.size(), 5u);
  EXPECT_NE(waits[0].text().find("The Reelbase"), std::string::npos);
  EXPECT_NE(waits[0].text().find("Version 2.5"), std::string::npos);
  EXPECT_NE(waits[1].text().find("Since this is a new Data Base. Please wait while"),
            std::string::npos);
  EXPECT_NE(waits[2].text().find("Black"), std::string::npos);  // the colour list
  EXPECT_NE(waits.back().text().find("Movies"), std::string::npos);

  EXPECT_TRUE(h.dir.exists("REELBASE.DB"));
  // Red is reached by four Downs from Black, so it is entry 4 counting Black as 0, written as " 4
  // " with CR LF.
  EXPECT_EQ(h.dir.read("REELBASE.CFG"), std::string(" 4 \r\n"));
  // The name was typed in lower case and is stored in upper case.
  EXPECT_EQ(h.dir.read("REELBASE.NAM"), std::string("SMITH FAMILY\r\n"));

  // The menu bar with its titles, over a red background.
  const auto& screen = h.screen();
  // cells(row, column, count) reads count cells from that position.
  EXPECT_EQ(h.cells(1, 1, 36), "  Movies  Utilities  Reports  Help  ");
  EXPECT_EQ(screen.at(1, 3).bg, platform::colour::White);
  // Row 12, column 5 is background below the menu bar, in the colour chosen above.
  EXPECT_EQ(screen.at(12, 5).bg, platform::colour::Red);
  EXPECT_EQ(screen.at(12, 5).fg, platform::colour::White);
}

// installFiles(2) writes every file, with colour 2, which gives the green background checked
// below.
TEST(StartUp, WithAllFilesPresentOnlyTheVersionMessageIsShown) {
  ProgramHarness h;
  h.installFiles(2);
  h.acceptVersionMessage();
  auto result = h.run();

  EXPECT_EQ(result.status, 0);
  ASSERT_EQ(h.terminal.waits().size(), 2u);  // the version message, then the menu loop
  EXPECT_FALSE(h.shown("Since this is a new Data Base"));
  EXPECT_FALSE(h.shown("Your Library Name:"));
  EXPECT_EQ(h.screen().at(12, 5).bg, platform::colour::Green);
}

// Only the colour file is removed, so the chooser is the only start-up dialog. Escape leaves the
// file unwritten and the background Blue.
TEST(StartUp, OnlyTheColourFileMissingShowsTheChooserAndEscapeKeepsBlue) {
  ProgramHarness h;
  h.installFiles();
  std::filesystem::remove(h.dir / "REELBASE.CFG");
  h.acceptVersionMessage();
  h.press(Key::Escape);
  h.run();

  EXPECT_NE(h.terminal.waits()[1].text().find("Magenta"), std::string::npos);
  EXPECT_FALSE(h.dir.exists("REELBASE.CFG"));
  EXPECT_EQ(h.screen().at(12, 5).bg, platform::colour::Blue);
  EXPECT_NE(h.row(1).find("Utilities"), std::string::npos);
}

// Enter, a space and Escape must each close the version message. Exactly two waits means no
// further dialog followed before the menu.
TEST(StartUp, VersionMessageHasOneOkButtonClosedByEachKey) {
  for (auto key : {Event::of(Key::Enter), Event::text(' '), Event::of(Key::Escape)}) {
    ProgramHarness h;
    h.installFiles();
    h.press(key);
    h.run();
    const auto& first = h.terminal.waits().front();
    EXPECT_NE(first.text().find("< OK >"), std::string::npos);
    EXPECT_EQ(first.text().find("< Yes >"), std::string::npos);
    EXPECT_EQ(h.terminal.waits().size(), 2u) << describe(key);
  }
}

// With run(false), the program must end with a nonzero status before waiting once, its message
// starting at row 1, column 1.
TEST(StartUp, DisplayWithoutColoursEndsWithTheMessage) {
  ProgramHarness h;
  auto result = h.run(/*displayHasColours=*/false);
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(h.cells(1, 1, 58), "Sorry, You need CGA, EGA, MCGA, or VGA to run this program");
  EXPECT_TRUE(h.terminal.waits().empty());
}

}  // namespace
}  // namespace reelbase

namespace reelbase {
namespace {

// A restore killed after its record is finished by the screen's start, before anything is
// read; the temporary files a killed writer left are removed.
TEST(StartUp, FinishesARecordedRestoreAndRemovesLeftovers) {
  ProgramHarness h;
  h.installFiles(2);
  h.dir.write(".REELBASE.NAM.tmpAAAA1111", "RESTORED LIBRARY\r\n");
  // The record is one line: the temporary file's name, a tab, then the file it replaces.
  h.dir.write("REELBASE.RESTORING", ".REELBASE.NAM.tmpAAAA1111\tREELBASE.NAM\n");
  // This temporary copy is not in the record and must still be removed.
  h.dir.write(".REELBASE.DB.tmpBBBB2222", "an unfinished copy");
  h.acceptVersionMessage();
  auto result = h.run();

  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_EQ(h.dir.read("REELBASE.NAM"), "RESTORED LIBRARY\r\n");
  EXPECT_FALSE(h.dir.exists("REELBASE.RESTORING"));
  EXPECT_FALSE(h.dir.exists(".REELBASE.NAM.tmpAAAA1111"));
  EXPECT_FALSE(h.dir.exists(".REELBASE.DB.tmpBBBB2222"));
}

}  // namespace
}  // namespace reelbase
