/*
 * Runs the built program in tmux through a first start: the new-database notice, adding two
 * movies, paging through them, editing one, deleting the other, then quitting. Each step sends
 * keys and waits for a screen text before the next, so the test follows the program's pace rather
 * than fixed delays. Once the session exits, sqlite3 checks the file: one row with its stored
 * values, both types still present, and an intact database. The test is skipped when tmux or
 * sqlite3 is missing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "sqlite_shell.h"
#include "support/temp_dir.h"
#include "tmux_session.h"

namespace reelbase::testing {
namespace {

// The real program in tmux on a first start: the database is created, two movies are added,
// looked at in type-then-title order, one is edited and the other deleted; sqlite3 then shows
// what is left.
TEST(CatalogueEndToEnd, CreateAddLookEditDelete) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (!sqliteAvailable()) GTEST_SKIP() << "sqlite3 is not installed";
  TempDir program;
  // No REELBASE.DB exists yet, so the program takes its new-database path.
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E LIBRARY\r\n");
  TmuxOptions options;
  options.directory = program.path();
  TmuxSession session(reelbaseBinary().string(), options);

  ASSERT_TRUE(session.waitFor("Version")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Since this is a new Data Base. Please wait while"))
      << session.screen();
  ASSERT_TRUE(session.waitFor("I create it for you.")) << session.screen();
  EXPECT_FALSE(program.exists("REELBASE.DB"));  // made only once the notice is answered
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  EXPECT_TRUE(program.exists("REELBASE.DB"));

  // F1: two movies, "Yes" to another, then "No".
  session.sendKeys({"F1"});
  ASSERT_TRUE(session.waitFor("< Add/Edit Movie >")) << session.screen();
  // Input is typed in lower case; the final query shows titles and types stored in capitals, and
  // "142m" stored as 142.
  typeFields(session, {"the third man", "noir", "pg", "1949", "104", "9", "Joseph Cotten"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
  session.sendKeys({"Enter"});
  // This waits for the form to be redrawn without the question, since the form's title alone could
  // already match while the question is still shown.
  ASSERT_TRUE(session.waitUntil([](const std::string& screen) {
    return screen.find("< Add/Edit Movie >") != std::string::npos &&
           screen.find("Another??") == std::string::npos;
  })) << session.screen();
  typeFields(session, {"brazil", "comedy", "r", "1985", "142m", "", "Jonathan Pryce"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
  session.sendKeys({"Tab", "Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // F4: COMEDY before NOIR; Tab through the fields to "Next", Enter pages on.
  session.sendKeys({"F4"});
  // COMEDY sorts before NOIR, so BRAZIL is movie 1 of 2.
  ASSERT_TRUE(session.waitFor("Movie Number:  1 Of:  2")) << session.screen();
  EXPECT_NE(session.line(4).find("BRAZIL"), std::string::npos) << session.screen();
  // Eleven Tabs move from the first field to the "Next" button.
  for (int i = 0; i < 11; ++i) session.sendKeys({"Tab"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Movie Number:  2 Of:  2")) << session.screen();
  EXPECT_NE(session.line(4).find("THE THIRD MAN"), std::string::npos) << session.screen();
  session.sendKeys({"Tab", "Tab", "Tab", "Enter"});  // on to "Quit"
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // F2: Brazil gets the personal rating 7.
  session.sendKeys({"F2"});
  ASSERT_TRUE(session.waitFor("Movie Title:")) << session.screen();
  session.sendText("brazil");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("< Add/Edit Movie >")) << session.screen();
  // Five Tabs reach the personal rating, left blank when BRAZIL was added; BSpace clears the field
  // before "7" is typed.
  for (int i = 0; i < 5; ++i) session.sendKeys({"Tab"});
  session.sendKeys({"BSpace"});
  session.sendText("7");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Edit Another??")) << session.screen();
  session.sendKeys({"Tab", "Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // F3: the warning, the title, the confirmation.
  session.sendKeys({"F3"});
  ASSERT_TRUE(session.waitFor("Deleting a Movie record is serious business")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Title to Delete:")) << session.screen();
  // The title is typed in mixed case yet finds THE THIRD MAN, stored in capitals.
  session.sendText("The Third Man");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Is this the movie you want to delete?.")) << session.screen();
  EXPECT_TRUE(session.waitFor("Movie Title: THE THIRD MAN")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  session.sendKeys({"C-x"});
  ASSERT_TRUE(session.waitFor("Are you sure you want to do this?")) << session.screen();
  session.sendKeys({"Enter"});
  // The database is read only after the program has exited, so sqlite3 sees everything the session
  // wrote.
  ASSERT_TRUE(session.waitForExit()) << session.screen();
  EXPECT_EQ(session.exitStatus(), 0);

  auto db = program / "REELBASE.DB";
  EXPECT_EQ(sqlite(db,
                   "SELECT CATEGORY, MOVIETITLE, MPAARATING, YEAR, TIME, PERSRATING, ACTOR1 "
                   "FROM Movies"),
            "COMEDY|BRAZIL|R|1985|142|7|Jonathan Pryce\n");
  // NOIR stays in Types after its only movie is deleted.
  EXPECT_EQ(sqlite(db, "SELECT MOVIETYPE FROM Types ORDER BY MOVIETYPE"), "COMEDY\nNOIR\n");
  EXPECT_EQ(sqlite(db, "PRAGMA integrity_check"), "ok\n");
}

}  // namespace
}  // namespace reelbase::testing
