/*
 * Runs the real program's printing in tmux against catalogues filled by sqlite3. The first test
 * sends a summary through a private cupsd onto a PDF queue and counts its pages against the form
 * feeds that the command line writes to a file. The second test uses a print command that reads
 * nothing and checks that Escape ends it. It then checks that keys typed meanwhile stay out of the
 * shell that tmux keeps after the program exits. makeCatalogue must come first in each test: it
 * runs the program once to create the database.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "sqlite_shell.h"
#include "support/private_cups.h"
#include "tmux_session.h"

// The real program printing: through a private cupsd onto PDF pages, and to a command that
// takes nothing, which Escape cancels.
namespace reelbase::testing {
namespace {

// Holds embedded NULs, so it is used only through std::string(PlainDriver, 20), four 5-byte lines;
// the char-pointer constructor would stop at the first NUL.
constexpr const char* PlainDriver = "\0\0\0\r\n\0\0\0\r\n\0\0\0\r\n\0\0\0\r\n";

// What a command line printed, or nothing when it failed.
std::string output(const std::string& commandLine) {
  std::string text;
  FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (!pipe) return text;
  char buffer[4096];
  for (std::size_t size; (size = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, size);
  }
  // A nonzero exit, as from command -v finding nothing, also gives empty text, which callers take
  // as failure.
  return ::pclose(pipe) == 0 ? text : std::string();
}

// A program directory whose catalogue holds `movies` movies of one type: the program makes the
// database on its first start, sqlite3 fills it.
void makeCatalogue(TempDir& program, int movies) {
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E LIBRARY\r\n");
  program.write("REELBASE.PRN", std::string(PlainDriver, 20));
  {
    TmuxOptions options;
    options.directory = program.path();
    // The block makes this first session end and be destroyed before sqlite3 opens the database it
    // created.
    TmuxSession first(reelbaseBinary().string(), options);
    ASSERT_TRUE(first.waitFor("Version")) << first.screen();
    first.sendKeys({"Enter"});
    ASSERT_TRUE(first.waitFor("I create it for you.")) << first.screen();
    first.sendKeys({"Enter"});
    ASSERT_TRUE(waitForMenu(first)) << first.screen();
    first.sendKeys({"C-x"});
    ASSERT_TRUE(first.waitFor("Are you sure you want to do this?")) << first.screen();
    first.sendKeys({"Enter"});
    ASSERT_TRUE(first.waitForExit()) << first.screen();
  }
  // The recursive CTE counts i from 1 to movies and inserts one row per value, with titles
  // zero-padded to three digits: i = 7 gives QUIET RIVER 007.
  sqlite(program / "REELBASE.DB",
         "INSERT INTO Types(MOVIETYPE) VALUES('DRAMA');"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             std::to_string(movies) +
             ") INSERT INTO Movies(CATEGORY, MOVIETITLE, MPAARATING, YEAR, TIME, PERSRATING, "
             "ACTOR1, ACTOR2, COMMENTS1, COMMENTS2, COMMENTS3) SELECT 'DRAMA', "
             "printf('QUIET RIVER %03d', i), 'PG', '1990', 95, 3, 'ANN LEE', 'TOM WOLFE', '', '', "
             "'' FROM n;");
  // sqlite3 prints the count followed by a newline, hence the appended \n.
  ASSERT_EQ(sqlite(program / "REELBASE.DB", "SELECT count(*) FROM Movies;"),
            std::to_string(movies) + "\n");
}

// Reports, Summary, "Print".
void printSummary(TmuxSession& session) {
  session.sendKeys({"M-r"});
  session.sendText("S");
  ASSERT_TRUE(session.waitFor("What would you like to do???")) << session.screen();
  session.sendKeys({"Enter"});
}

void leave(TmuxSession& session) {
  session.sendKeys({"C-x"});
  ASSERT_TRUE(session.waitFor("Are you sure you want to do this?")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForExit()) << session.screen();
  // The exit status is checked only after the window reports the process gone.
  EXPECT_EQ(session.exitStatus(), 0);
}

// Whether the print command `sleep SECONDS` runs, as the shell that started it or as sleep
// itself (a zombie does not count).
bool sleepRuns(const std::string& seconds) {
  using namespace std::string_literals;
  // /proc/PID/cmdline separates arguments with NULs and ends with one; the s literal keeps
  // embedded NULs, so whole command lines are compared exactly.
  const std::string shell = "/bin/sh\0-c\0sleep "s + seconds + '\0';
  const std::string sleep = "sleep\0"s + seconds + '\0';
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream commandLine(entry.path() / "cmdline");
    // An entry that is not a process has no cmdline, so the read gives empty text and the entry is
    // skipped.
    std::string text((std::istreambuf_iterator<char>(commandLine)), {});
    if (text != shell && text != sleep) continue;
    std::ifstream status(entry.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(status)), {});
    // The state letter follows the parenthesised command name and a space; rfind takes the last )
    // in case the name holds one, so close + 2 lands on the letter.
    auto close = stat.rfind(')');
    if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z') {
      return true;
    }
  }
  return false;
}

TEST(PrintingEndToEnd, APlainListThroughCupsGivesOneSheetPerPage) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (!sqliteAvailable()) GTEST_SKIP() << "sqlite3 is not installed";
  PrivateCups cups;
  if (!cups.skipReason().empty()) GTEST_SKIP() << cups.skipReason();
  if (output("command -v pdfinfo").empty()) GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
  std::filesystem::path pdf = cups.outDir() / "list.pdf";
  ASSERT_TRUE(cups.addQueue("PDFFILE", "file:" + pdf.string(),
                            "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd"));
  ASSERT_TRUE(cups.run("lpadmin -d PDFFILE"));

  TempDir program;
  makeCatalogue(program, 130);
  // The same list on the printer route, written to a file by the command line.
  std::string onFile = (program / "ONFILE.PRN").string();
  // The same summary from the command line, with REELBASE_PRINTER naming a file, so its form feeds
  // give the expected page count.
  ASSERT_EQ(std::system(("cd '" + program.path().string() + "' && REELBASE_PRINTER='" + onFile +
                         "' '" + reelbaseBinary().string() + "' report summary --printer")
                            .c_str()),
            0);
  std::string report = readBytes(onFile);
  auto reportPages = std::count(report.begin(), report.end(), '\f');
  // 130 movies must fill at least three pages, so the comparison below covers page breaks.
  ASSERT_GE(reportPages, 3);

  TmuxOptions options;
  options.directory = program.path();
  // With REELBASE_PRINTER empty and CUPS_SERVER pointing at the private daemon, the test expects
  // the job on the default queue, PDFFILE.
  options.environment = {{"REELBASE_PRINTER", ""}, {"CUPS_SERVER", cups.server()}};
  TmuxSession session(reelbaseBinary().string(), options);
  ASSERT_TRUE(session.waitFor("Version")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  printSummary(session);
  ASSERT_TRUE(session.waitFor("Sent to PDFFILE as job 1")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  leave(session);

  // The PDF is read only once the queue is idle; the error log explains a timeout.
  ASSERT_TRUE(cups.waitIdle("PDFFILE")) << cups.errorLog();
  std::smatch pages;
  std::string info = output("pdfinfo '" + pdf.string() + "'");
  ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)"))) << info;
  // One PDF sheet per form feed on the file route.
  EXPECT_EQ(std::stoi(pages[1]), reportPages);
}

// A command that takes nothing: the progress window says that Escape cancels, Escape does,
// the command is gone afterwards, and what was typed meanwhile never reaches the shell.
TEST(PrintingEndToEnd, EscapeCancelsACommandThatTakesNothing) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (!sqliteAvailable()) GTEST_SKIP() << "sqlite3 is not installed";
  TempDir program;
  makeCatalogue(program, 3);
  // Unique per test process, so sleepRuns matches only this test's command: pid 4321 gives sleep
  // 1000.4321.
  std::string seconds = "1000." + std::to_string(::getpid());  // marks the command's processes
  TmuxOptions options;
  options.directory = program.path();
  options.environment = {{"REELBASE_PRINTER", "|sleep " + seconds}};
  // The shell outlives the program in the window, so any keys left unread would reach it.
  options.keepShell = true;
  TmuxSession session(reelbaseBinary().string(), options);
  ASSERT_TRUE(session.waitFor("Version")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  printSummary(session);
  ASSERT_TRUE(session.waitFor("Escape cancels printing")) << session.screen();
  auto started = std::chrono::steady_clock::now();  // the window opens before the command runs
  while (!sleepRuns(seconds) && std::chrono::steady_clock::now() - started < 3s) ::usleep(20000);
  EXPECT_TRUE(sleepRuns(seconds));
  // Typed while printing waits; the program must consume it so the shell never receives it.
  session.sendText("echo LEAKED");
  session.sendKeys({"Enter", "Escape"});
  ASSERT_TRUE(session.waitFor("Printing cancelled.", 3s)) << session.screen();
  EXPECT_FALSE(sleepRuns(seconds));
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  session.sendKeys({"C-x"});
  ASSERT_TRUE(session.waitFor("Are you sure you want to do this?")) << session.screen();
  session.sendKeys({"Enter"});
  // Text ending in e2e$ from the kept shell shows the program has gone.
  ASSERT_TRUE(session.waitFor("e2e$")) << session.screen();
  EXPECT_EQ(session.exitStatus(), 0);
  // The arithmetic makes ok42 appear only as shell output, never in the echoed command, so seeing
  // it proves the shell runs, and any leaked echo would show by then.
  session.sendText("echo ok$((40+2))");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("ok42")) << session.screen();
  EXPECT_EQ(session.screen().find("LEAKED"), std::string::npos) << session.screen();
}

}  // namespace
}  // namespace reelbase::testing
