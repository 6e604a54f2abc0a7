/*
 * Drives the real binary in two ways against one program directory. First a tmux session, started
 * in a different working directory, adds one movie on the Add/Edit form, exports from the
 * Utilities menu and quits. The files left behind are then checked. After that, runProgram runs
 * the binary through popen for an export to standard output, a report to a file, a usage error and
 * a directory with no catalogue. Each run's exit status and merged output are compared. The menu's
 * file and the command line's export must be byte for byte the same Expected text.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"
#include "tmux_session.h"

// The real program: a catalogue made on the screen (started with --dir from elsewhere), Export
// from the Utilities menu, then the command line on the same directory.
namespace reelbase::testing {
namespace {

// status stays -1 when popen fails or the child did not end by a normal exit, such as when a
// signal kills it.
struct Result {
  int status = -1;
  std::string output;
};

// Runs the program with the arguments (each quoted for the shell); standard output is kept,
// standard error joins it after a "--" line.
Result runProgram(const std::string& arguments) {
  // The arguments are pasted in as they are, so callers quote paths themselves with quoted(). The
  // 2>&1 merges standard error into the one captured stream.
  std::string command = "'" + reelbaseBinary().string() + "' " + arguments + " 2>&1";
  Result result;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  int status = ::pclose(pipe);
  // WEXITSTATUS is only meaningful after WIFEXITED, so a child killed by a signal reports -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// Eleven columns with CRLF line ends. The typed title "brazil, the film" is stored in capitals and
// quoted because it holds a comma, and the unfilled fields stay empty.
const std::string Expected =
    "Title,Type,MPAA Rating,Year,Length,Personal Rating,Starring,Co-Starring,Comments 1,"
    "Comments 2,Comments 3\r\n"
    "\"BRAZIL, THE FILM\",COMEDY,R,1985,142,7,Jonathan Pryce,,,,\r\n";

TEST(CommandLineEndToEnd, ExportFromTheMenuAndTheCommandLineAgree) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program, elsewhere;
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E LIBRARY\r\n");
  TmuxOptions options;
  // The session starts in elsewhere, so the check on REELBASE.DB further down proves the catalogue
  // went to --dir and not to the working directory.
  options.directory = elsewhere.path();
  {
    TmuxSession session(reelbaseBinary().string() + " --dir " + quoted(program.path()), options);
    ASSERT_TRUE(session.waitFor("Version")) << session.screen();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitFor("I create it for you.")) << session.screen();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(waitForMenu(session)) << session.screen();

    session.sendKeys({"F1"});
    ASSERT_TRUE(session.waitFor("< Add/Edit Movie >")) << session.screen();
    typeFields(session, {"brazil, the film", "comedy", "r", "1985", "142", "7", "Jonathan Pryce"});
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
    // Tab then Enter picks the prompt's second answer and returns to the menu, where Enter alone
    // would open another form.
    session.sendKeys({"Tab", "Enter"});
    ASSERT_TRUE(waitForMenu(session)) << session.screen();

    session.sendKeys({"M-u"});
    session.sendText("E");
    ASSERT_TRUE(session.waitFor("File Name:")) << session.screen();
    // Enter accepts the offered file name, which the checks below show to be MOVIES.CSV in the
    // program directory.
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitFor("1 movies exported to")) << session.screen();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(waitForMenu(session)) << session.screen();

    session.sendKeys({"C-x"});
    ASSERT_TRUE(session.waitFor("Are you sure you want to do this?")) << session.screen();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForExit()) << session.screen();
  }
  EXPECT_FALSE(elsewhere.exists("REELBASE.DB"));
  ASSERT_TRUE(program.exists("MOVIES.CSV"));
  EXPECT_EQ(program.read("MOVIES.CSV"), Expected);

  // "-" sends the export to standard output, which must equal the menu's file exactly.
  Result exported = runProgram("--dir " + quoted(program.path()) + " export -");
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.output, Expected);

  Result report = runProgram("--dir " + quoted(program.path()) + " report summary -o " +
                             quoted(program / "SUMMARY.LST"));
  EXPECT_EQ(report.status, 0) << report.output;
  EXPECT_NE(program.read("SUMMARY.LST").find("BRAZIL, THE FILM"), std::string::npos);

  // An unknown list name is a usage error with status 2, unlike the status 1 for a missing
  // catalogue below.
  Result usage = runProgram("report nothing");
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.output,
            "reelbase: report: unknown list \"nothing\" (summary, complete, "
            "alpha-summary, alpha-complete, type or loans)\n");
  // elsewhere was shown above to hold no REELBASE.DB, so an export there must fail.
  Result missing = runProgram("--dir " + quoted(elsewhere.path()) + " export");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("REELBASE.DB: no catalogue here"), std::string::npos);
}

}  // namespace
}  // namespace reelbase::testing
