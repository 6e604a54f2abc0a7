/*
 * Drives the real program in a tmux session through one scripted path: first start, one movie
 * added, then a loan made and later returned, with each step awaited on screen before the next
 * keys are sent. At three points the command line is run on the same directory through a pipe. Its
 * output shows the loan stored while open, gone from the open list after return, and kept in the
 * history.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"
#include "tmux_session.h"

// The real program in tmux: a movie lent from Look, seen in the loans window (F8) and returned
// there, with the command line's `loans` asked on the same directory after each step.
namespace reelbase::testing {
namespace {

// The command line's standard output and error (joined) and its exit status.
std::pair<int, std::string> loansCommand(const TempDir& program, const std::string& options) {
  // Both paths are single-quoted for the shell that popen starts, and 2>&1 folds error messages
  // into the returned text, so a failed expectation prints them too.
  std::string command = "'" + reelbaseBinary().string() + "' --dir '" + program.path().string() +
                        "' loans " + options + " 2>&1";
  std::string output;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  // A pipe that cannot be opened gives status -1 and empty text.
  if (!pipe) return {-1, output};
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  int status = ::pclose(pipe);
  // pclose returns a wait status; an end by signal is also reported as -1, so only a normal exit
  // carries the program's own code.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(LoansEndToEnd, LendFromLookSeeAndReturnInTheLoansWindow) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program;
  // No REELBASE.DB exists yet, so the start below goes through the create prompt before the menu.
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E LIBRARY\r\n");
  TmuxOptions options;
  options.directory = program.path();
  TmuxSession session(reelbaseBinary().string(), options);
  ASSERT_TRUE(session.waitFor("Version")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("I create it for you.")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  session.sendKeys({"F1"});
  ASSERT_TRUE(session.waitFor("< Add/Edit Movie >")) << session.screen();
  typeFields(session, {"the third man", "noir", "pg", "1949", "104", "9", "Joseph Cotten"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
  // Tab then Enter takes the other answer to Add Another and returns to the menu; plain Enter
  // would open a fresh form instead.
  session.sendKeys({"Tab", "Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // Lend from Look: F7, a name, Enter; the loan line appears under the form.
  session.sendKeys({"F4"});
  ASSERT_TRUE(session.waitFor("Movie Number:  1 Of:  1")) << session.screen();
  session.sendKeys({"F7"});
  ASSERT_TRUE(session.waitFor("Borrower:")) << session.screen();
  session.sendText("Anna");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Lent to Anna on ")) << session.screen();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // Run while the session is still open, on the same directory, so the loan just made must already
  // be stored.
  auto [status, open] = loansCommand(program, "--csv");
  EXPECT_EQ(status, 0) << open;
  EXPECT_NE(open.find("THE THIRD MAN"), std::string::npos) << open;
  EXPECT_NE(open.find("Anna"), std::string::npos) << open;

  // The loans window lists it; typing narrows; Enter and Yes return it.
  session.sendKeys({"F8"});
  ASSERT_TRUE(session.waitFor("< Loans >")) << session.screen();
  ASSERT_TRUE(session.waitFor("1 loan open")) << session.screen();
  EXPECT_NE(session.screen().find("THE THIRD MAN"), std::string::npos) << session.screen();
  // zz matches no loan, so the list empties; two backspaces clear the filter and the loan comes
  // back.
  session.sendText("zz");
  ASSERT_TRUE(session.waitFor("No movie is out")) << session.screen();
  session.sendKeys({"BSpace", "BSpace"});
  ASSERT_TRUE(session.waitFor("1 loan open")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Has Anna returned")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("No movie is out")) << session.screen();
  session.sendKeys({"F4"});
  ASSERT_TRUE(session.waitFor("< Loans: History >")) << session.screen();
  ASSERT_TRUE(session.waitFor("1 loan ")) << session.screen();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // After the return, the open list must lack the title while --history still shows it.
  auto [openStatus, after] = loansCommand(program, "--csv");
  EXPECT_EQ(openStatus, 0) << after;
  EXPECT_EQ(after.find("THE THIRD MAN"), std::string::npos) << after;
  auto [historyStatus, history] = loansCommand(program, "--history --csv");
  EXPECT_EQ(historyStatus, 0) << history;
  EXPECT_NE(history.find("THE THIRD MAN"), std::string::npos) << history;
}

}  // namespace
}  // namespace reelbase::testing
