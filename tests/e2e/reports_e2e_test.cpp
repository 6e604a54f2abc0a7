/*
 * Adds two movies to the real program in tmux, then writes the summary list to a printer that is a
 * plain file and the complete list to MOVIES.LST. It compares both files byte for byte with texts
 * built here. pageLine, Title and Closing are shared by both expected reports. summaryLine and
 * block build one movie's lines in each layout. The date comes from the local clock when the
 * expected text is built.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "support/temp_dir.h"
#include "tmux_session.h"

namespace reelbase::testing {
namespace {

// Pads with spaces or cuts to exactly width: padded("NOIR", 10) gives NOIR and six spaces.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Today as the reports print it: month, day, year.
std::string today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  // %m-%d-%Y is ten characters plus the NUL, within the 16-byte buffer.
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

std::string pageLine() {
  return "Page:  1 " + std::string(50, ' ') + today();
}
const std::string Title = std::string(20, ' ') + "THE E2E LIBRARY MOVIE THEATER PLAYLIST";
const std::string Closing = "You have  2 movies in your library\r\n";

std::string summaryLine(const char* type, const char* title, const char* rating, const char* year,
                        const char* length) {
  // For the noir row: five spaces, NOIR padded to 10, three spaces, THE THIRD MAN padded to 40, PG
  // padded to 5, two spaces, 1949, five spaces, 104, CRLF.
  return "     " + padded(type, 10) + "   " + padded(title, 40) + padded(rating, 5) + "  " + year +
         "     " + length + "\r\n";
}

// Rows come by type, COMEDY before NOIR, although THE THIRD MAN was added first.
std::string expectedSummaryOnPrinter() {
  // The literal is split after \x1b because E is a hex digit and would join the escape; the
  // printer codes here are those in REELBASE.PRN, each without its NUL byte.
  return "\x1bx\x01\r\n\x1b"
         "E\r\n\x1bP\r\n"
         "\r\n     " +
         pageLine() + "\r\n\r\n     " + Title + "\r\n\r\n     " +
         "Movie Type           Movie Title                    Rating   Year  Length\r\n\r\n" +
         "\r\n" + summaryLine("COMEDY", "BRAZIL", "R", "1985", "142") + "\r\n" +
         summaryLine("NOIR", "THE THIRD MAN", "PG", "1949", "104") + "\r\n\r\n" + Closing +
         "\f\r\n\x1b@\r\n";
}

std::string block(const std::string& first, const std::string& second) {
  // Each movie ends with three blank comment lines of 73 spaces and a line holding one space.
  std::string blankComment = std::string(73, ' ') + "\r\n";
  return first + "\r\n" + second + "\r\n" + blankComment + blankComment + blankComment + " \r\n";
}

// Unlike the printer copy, the file has no printer codes and no five-space margin; Brazil's
// missing second actor leaves "and .".
std::string expectedCompleteInFile() {
  return "\r\n" + pageLine() + "\r\n" + Title + "\r\n\r\n" +
         block("COMEDY BRAZIL  R 142 Minutes  Filmed in: 1985",
               "Starring: Jonathan Pryce and .  This movie rates 7 Star(s)") +
         block("NOIR THE THIRD MAN  PG 104 Minutes  Filmed in: 1949",
               "Starring: Joseph Cotten and Orson Welles.  This movie rates 9 Star(s)") +
         "\r\n\r\n" + Closing + "\f\r\n";
}

// The real program in tmux: two movies added, the summary list printed to a printer that is a
// file (REELBASE_PRINTER), the complete list written to MOVIES.LST; both compared byte for byte.
TEST(ReportsEndToEnd, SummaryToPrinterAndCompleteToFile) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program;
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E LIBRARY\r\n");
  // Embedded NULs need the explicit length of 20, four 5-byte lines, and \x1b is split from E so
  // the hex escape stops after 1b.
  program.write("REELBASE.PRN", std::string("\x1bP\0\r\n\x1bx\x01\r\n\x1b"
                                            "E\0\r\n\x1b@\0\r\n",
                                            20));
  TmuxOptions options;
  options.directory = program.path();
  // The printer is a plain file, read back after the program exits.
  options.environment = {{"REELBASE_PRINTER", (program / "PRINTER.OUT").string()}};
  TmuxSession session(reelbaseBinary().string(), options);

  ASSERT_TRUE(session.waitFor("Version")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("I create it for you.")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  session.sendKeys({"F1"});
  ASSERT_TRUE(session.waitFor("< Add/Edit Movie >")) << session.screen();
  typeFields(session,
             {"the third man", "noir", "pg", "1949", "104", "9", "Joseph Cotten", "Orson Welles"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
  session.sendKeys({"Enter"});
  // After Yes the form returns; waiting until the question is gone keeps the next typing out of
  // the dialog.
  ASSERT_TRUE(session.waitUntil([](const std::string& screen) {
    return screen.find("< Add/Edit Movie >") != std::string::npos &&
           screen.find("Another??") == std::string::npos;
  })) << session.screen();
  typeFields(session, {"brazil", "comedy", "r", "1985", "142", "7", "Jonathan Pryce"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
  // Tab then Enter answers No and goes back to the menu.
  session.sendKeys({"Tab", "Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // Reports, Summary, "Print".
  session.sendKeys({"M-r"});
  session.sendText("S");
  ASSERT_TRUE(session.waitFor("What would you like to do???")) << session.screen();
  session.sendKeys({"Enter"});
  // Only the path's first 40 characters are awaited, so a longer path need only appear from its
  // start.
  ASSERT_TRUE(session.waitFor("Sent to " + program.path().string().substr(0, 40)))
      << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // Reports, Complete, "File", MOVIES.LST accepted.
  session.sendKeys({"M-r"});
  session.sendText("C");
  ASSERT_TRUE(session.waitFor("print a complete list")) << session.screen();
  // Tab moves to File, the second answer.
  session.sendKeys({"Tab", "Enter"});
  ASSERT_TRUE(session.waitFor("Print to File")) << session.screen();
  // Enter accepts the offered name MOVIES.LST.
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  session.sendKeys({"C-x"});
  ASSERT_TRUE(session.waitFor("Are you sure you want to do this?")) << session.screen();
  session.sendKeys({"Enter"});
  // Both files are read only after the program has exited.
  ASSERT_TRUE(session.waitForExit()) << session.screen();
  EXPECT_EQ(session.exitStatus(), 0);

  ASSERT_TRUE(program.exists("PRINTER.OUT"));
  EXPECT_EQ(program.read("PRINTER.OUT"), expectedSummaryOnPrinter());
  ASSERT_TRUE(program.exists("MOVIES.LST"));
  EXPECT_EQ(program.read("MOVIES.LST"), expectedCompleteInFile());
}

}  // namespace
}  // namespace reelbase::testing
