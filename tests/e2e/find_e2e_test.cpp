#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "tmux_session.h"

namespace reelbase::testing {
namespace {

// Starts the real program in a new directory and adds two movies, so that Look's order (by
// type: COMEDY before NOIR) differs from the order of their titles.
void startWithTwoMovies(TmuxSession& session) {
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
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitUntil([](const std::string& screen) {
    return screen.find("< Add/Edit Movie >") != std::string::npos &&
           screen.find("Another??") == std::string::npos;
  })) << session.screen();
  typeFields(session, {"brazil", "comedy", "r", "1985", "142", "", "Jonathan Pryce"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
  session.sendKeys({"Tab", "Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
}

// F5, part of a title, Enter: Look shows that movie with its place in Look's order.
TEST(FindEndToEnd, FindPartOfATitleAndLookAtIt) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program;
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E LIBRARY\r\n");
  TmuxOptions options;
  options.directory = program.path();
  TmuxSession session(reelbaseBinary().string(), options);
  startWithTwoMovies(session);

  session.sendKeys({"F5"});
  ASSERT_TRUE(session.waitFor("< Find Movie >")) << session.screen();
  ASSERT_TRUE(session.waitFor("2 movies")) << session.screen();
  session.sendText("Thi");
  ASSERT_TRUE(session.waitFor("1 movie ")) << session.screen();
  EXPECT_NE(session.line(7).find("THE THIRD MAN"), std::string::npos) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Movie Number:  2 Of:  2")) << session.screen();
  EXPECT_NE(session.line(4).find("THE THIRD MAN"), std::string::npos) << session.screen();
  EXPECT_NE(session.line(10).find("Joseph Cotten"), std::string::npos) << session.screen();
  session.sendKeys({"Escape"});  // Look's Escape: back to the find window
  ASSERT_TRUE(session.waitFor("< Find Movie >")) << session.screen();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
}

// A terminal larger than 80 x 25 shows the program's screen in its middle.
TEST(FindEndToEnd, LargerTerminalShowsTheScreenCentred) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program;
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E LIBRARY\r\n");
  TmuxOptions options;
  options.directory = program.path();
  options.columns = 120;
  options.rows = 40;
  TmuxSession session(reelbaseBinary().string(), options);
  ASSERT_TRUE(session.waitFor("Version")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("I create it for you.")) << session.screen();
  session.sendKeys({"Enter"});
  // Rows 8 to 32 and columns 21 to 100 hold the 80 x 25 screen.
  ASSERT_TRUE(session.waitUntil([&session](const std::string&) {
    return session.line(8).rfind(std::string(20, ' ') + "  Movies  Utilities", 0) == 0;
  })) << session.screen();
  EXPECT_EQ(session.line(7), "") << session.screen();
  session.sendKeys({"F5"});
  ASSERT_TRUE(session.waitFor("< Find Movie >")) << session.screen();
  EXPECT_EQ(session.line(9).find("╔"), 21u) << session.screen();
  // The find window's list takes the eight rows below: its frame ends on row 38, not 30.
  EXPECT_NE(session.line(37).find("Esc: Leave"), std::string::npos) << session.screen();
  EXPECT_EQ(session.line(38).find("╚"), 21u) << session.screen();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitUntil([&session](const std::string&) {
    return session.line(38).empty() && session.line(30).find("╚") == std::string::npos;
  })) << session.screen();
}

}  // namespace
}  // namespace reelbase::testing
