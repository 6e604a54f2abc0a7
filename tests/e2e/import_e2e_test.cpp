/*
 * A tmux session creates a new catalogue, then imports a semicolon-separated MOVIES.CSV from the
 * Utilities menu, confirming each prompt. The stored titles are then read back with the sqlite3
 * tool. A second, comma-separated file with a different title heading is then piped to "import -"
 * on the command line. Both the dry-run line and the result line are checked, and so is the final
 * title list.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/temp_dir.h"
#include "tmux_session.h"

namespace reelbase::testing {
namespace {

// What a shell command prints on its standard output, and its exit status.
std::pair<std::string, int> shell(const std::string& command) {
  // popen with "r" captures standard output only, so callers add 2>&1 where errors must show.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"cannot run " + command, -1};
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  int status = pclose(pipe);
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Sorted by title so the comparison does not depend on storage order. Errors are merged so a
// failing query shows in the compared string.
std::string titles(const std::filesystem::path& database) {
  return shell("sqlite3 '" + database.string() +
               "' 'SELECT MOVIETITLE FROM Movies ORDER BY MOVIETITLE' 2>&1")
      .first;
}

// The real program in tmux creates its catalogue, imports a semicolon file from the Utilities
// menu; then the command line adds more from standard input.
TEST(ImportEndToEnd, MenuImportThenStandardInput) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (shell("sqlite3 -version > /dev/null 2>&1").second != 0) GTEST_SKIP() << "no sqlite3";
  TempDir program;
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E LIBRARY\r\n");
  // The comma in "Crime, Drama" is unquoted, so the file reads as two rows of three fields only
  // when split on semicolons.
  program.write("MOVIES.CSV",
                "Title;Genre;Year\r\nHeat;Crime, Drama;1995\r\nRonin;Action;1998\r\n");
  TmuxOptions options;
  options.directory = program.path();
  {
    TmuxSession session(reelbaseBinary().string(), options);
    ASSERT_TRUE(session.waitFor("Version")) << session.screen();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitFor("I create it for you.")) << session.screen();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(waitForMenu(session)) << session.screen();

    session.sendKeys({"M-u"});
    ASSERT_TRUE(session.waitFor("Import")) << session.screen();
    session.sendText("i");
    ASSERT_TRUE(session.waitFor("File to Import:")) << session.screen();
    // Enter takes the offered name, and the "2 movies" count that follows shows MOVIES.CSV was
    // read.
    session.sendKeys({"Enter"});
    ASSERT_TRUE(
        session.waitFor("2 movies to add, 0 already in the catalogue (skipped), 0 rows "
                        "refused"))
        << session.screen();
    ASSERT_TRUE(session.waitFor("Add the 2 movies?")) << session.screen();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitFor("2 movies added")) << session.screen();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(waitForMenu(session)) << session.screen();
  }
  // Titles are stored in capitals.
  EXPECT_EQ(titles(program / "REELBASE.DB"), "HEAT\nRONIN\n");

  // The titles sit under "Name", not "Title", and are still taken as titles.
  auto [output, status] =
      shell("printf 'Name,Rating\\nAlien,R\\nHeat,\\n' | '" + reelbaseBinary().string() +
            "' --dir '" + program.path().string() + "' import - 2>&1");
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output,
            "2 movies to add, 0 already in the catalogue (skipped), 0 rows refused\n"
            "2 movies added, 0 already in the catalogue (skipped), 0 rows refused\n");
  // HEAT appears twice, so the piped Heat was added and not counted as already in the catalogue.
  EXPECT_EQ(titles(program / "REELBASE.DB"), "ALIEN\nHEAT\nHEAT\nRONIN\n");
}

}  // namespace
}  // namespace reelbase::testing
