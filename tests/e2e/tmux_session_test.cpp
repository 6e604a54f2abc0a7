/*
 * Checks the tmux test harness itself. Each test skips when tmux is missing, starts one command in
 * a session and drives it with literal text or named keys. It then reads back the exit status,
 * screen lines and cell colours. Screen lines and columns count from 1, as line() and styleAt()
 * are used here.
 */
#include "e2e/tmux_session.h"

#include <gtest/gtest.h>

namespace reelbase::testing {
namespace {

TEST(TmuxSession, RunsACommandInItsOwnEightyByTwentyFiveTerminal) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxOptions options;
  options.directory = dir.path();
  options.environment = {{"GREETING", "hello, tmux"}};
  // The command prints one value per line: the working directory, the variable passed through
  // options.environment, the terminal's width and height, and TERM. It then exits with 3, so a
  // wrong default of 0 would show.
  TmuxSession session("pwd; echo \"$GREETING\"; tput cols; tput lines; echo \"$TERM\"; exit 3",
                      options);
  ASSERT_TRUE(session.waitForExit()) << session.screen();
  EXPECT_EQ(session.exitStatus(), 3);
  // The shell reports the directory with links resolved, so the expected path is made canonical
  // too.
  EXPECT_EQ(session.line(1), std::filesystem::canonical(dir.path()).string());
  EXPECT_EQ(session.line(2), "hello, tmux");
  EXPECT_EQ(session.line(3), "80");
  EXPECT_EQ(session.line(4), "25");
  EXPECT_EQ(session.line(5), "tmux-256color");
}

TEST(TmuxSession, TypesIntoARunningCommandAndKeepsAShellAfterIt) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxOptions options;
  options.keepShell = true;
  TmuxSession session("read answer; echo \"got [$answer]\"", options);
  // The command is still blocked in read, so exitStatus is empty until it ends.
  EXPECT_FALSE(session.exitStatus());
  // The space and single quote check that sendText delivers the text literally, not as key names.
  session.sendText("a b'c");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("got [a b'c]")) << session.screen();
  ASSERT_TRUE(session.waitForExit());
  EXPECT_EQ(session.exitStatus(), 0);
  // With keepShell an interactive shell follows the command's exit; the test waits for its prompt
  // before typing into it.
  ASSERT_TRUE(session.waitFor("e2e$")) << session.screen();
  session.sendText("echo ok$((40+2))");
  session.sendKeys({"Enter"});
  EXPECT_TRUE(session.waitFor("ok42")) << session.screen();
}

TEST(TmuxSession, ReadsTheColoursOfACell) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  // Prints "ab" in default colours and "cd" with SGR 93 (bright yellow) on 44 (blue), then "ef" in
  // bold red on the next line.
  TmuxSession session(R"(printf 'ab\033[93;44mcd\033[0m\n\033[1;31mef\033[0m\n'; exit)");
  ASSERT_TRUE(session.waitForExit());
  ASSERT_TRUE(session.waitFor("ef")) << session.screen();
  EXPECT_EQ(session.styleAt(1, 2), CellStyle{});
  // Column 3 holds 'c': SGR 93 maps to palette index 11 and 44 to index 4, not bold.
  EXPECT_EQ(session.styleAt(1, 3), (CellStyle{11, 4, false}));
  // Bold red gives foreground 1 with bold set, and -1 stands for the unset background.
  EXPECT_EQ(session.styleAt(2, 1), (CellStyle{1, -1, true}));
}

}  // namespace
}  // namespace reelbase::testing
