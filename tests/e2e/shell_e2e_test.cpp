#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "tmux_session.h"

namespace reelbase::testing {
namespace {

// The real program in tmux (80x25), from a first start in an empty directory to the menu bar,
// with the colour chosen by keyboard; then Ctrl-X and Enter leave a working shell behind.
TEST(ShellEndToEnd, FirstStartChooseColourAndExit) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program;
  TmuxOptions options;
  options.directory = program.path();
  options.keepShell = true;
  TmuxSession session(reelbaseBinary().string(), options);

  ASSERT_TRUE(session.waitFor("Version 2.5")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("I create it for you.")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Magenta")) << session.screen();
  session.sendKeys({"BTab", "Down", "Down", "Enter"});  // Green
  ASSERT_TRUE(session.waitFor("Your Library Name:")) << session.screen();
  session.sendText("our films");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  EXPECT_EQ(session.line(1).substr(0, 34), "  Movies  Utilities  Reports  Help");
  EXPECT_EQ(session.styleAt(12, 5).background, 2);  // green
  EXPECT_EQ(program.read("REELBASE.CFG"), " 2 \r\n");
  EXPECT_EQ(program.read("REELBASE.NAM"), "OUR FILMS\r\n");
  EXPECT_TRUE(program.exists("REELBASE.DB"));

  session.sendKeys({"C-x"});
  ASSERT_TRUE(session.waitFor("Are you sure you want to do this?")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("e2e$")) << session.screen();
  EXPECT_EQ(session.exitStatus(), 0);
  session.sendText("echo ok$((40+2))");
  session.sendKeys({"Enter"});
  EXPECT_TRUE(session.waitFor("ok42")) << session.screen();
}

// With its files present the program starts straight into the menu; Escape on the exit
// question keeps it running, and F10 with the arrow keys reaches the Help pages.
TEST(ShellEndToEnd, MenuByKeyboardAndHelpPage) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program;
  program.write("REELBASE.CFG", " 4 \r\n");
  program.write("REELBASE.NAM", "E2E\r\n");
  TmuxOptions options;
  options.directory = program.path();
  TmuxSession session(reelbaseBinary().string(), options);

  ASSERT_TRUE(session.waitFor("Version 2.5")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("I create it for you.")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  EXPECT_EQ(session.styleAt(12, 5).background, 1);  // PC red is ANSI 1

  session.sendKeys({"C-x"});
  ASSERT_TRUE(session.waitFor("Leaving The Reelbase Program.")) << session.screen();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  session.sendKeys({"F10", "Left", "Enter", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(session.waitFor("Looking At Movies")) << session.screen();
  EXPECT_TRUE(session.waitFor("quit at any time you like. This also allows editing."))
      << session.screen();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  EXPECT_FALSE(session.exitStatus().has_value());
}

}  // namespace
}  // namespace reelbase::testing
