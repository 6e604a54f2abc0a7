#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/commands.h"
#include "catalogue_fixture.h"
#include "raw_sql.h"

namespace reelbase::catalogue {
namespace {

using platform::Key;
using namespace catalogue::testing;

TEST(CreateDatabase, FirstStartCreatesBothTablesAndTheirIndexes) {
  ProgramHarness h;
  h.installFiles();
  std::filesystem::remove(h.dir / "REELBASE.DB");
  h.acceptVersionMessage();
  h.press(Key::Enter);  // the notice
  auto result = h.run();
  EXPECT_EQ(result.status, 0) << result.report;

  const auto& waits = h.terminal.waits();
  ASSERT_GE(waits.size(), 2u);
  const auto& notice = waits[1];
  // Box rows 9-14, columns 10-70: two centred lines, then the line and the single "OK".
  EXPECT_EQ(cellsOf(notice, 9, 16, 48), "Since this is a new Data Base. Please wait while");
  EXPECT_EQ(cellsOf(notice, 10, 30, 20), "I create it for you.");
  EXPECT_EQ(cellsOf(notice, 13, 9, 1), "├");
  EXPECT_EQ(cellsOf(notice, 14, 37, 6), "< OK >");

  auto objects = querySql(h.dir / "REELBASE.DB",
                          "SELECT type, name, tbl_name FROM sqlite_master "
                          "WHERE name NOT LIKE 'sqlite%' ORDER BY type, name");
  EXPECT_EQ(objects,
            (std::vector<std::string>{"index|ActorIndex|Movies", "index|CategoryIndex|Movies",
                                      "index|CoStarIndex|Movies",
                                      "index|LoanDueIndex|Loans", "index|LoanMovieIndex|Loans",
                                      "index|Mrating|Movies", "index|ShowIndex|Movies",
                                      "index|TitleIndex|Movies", "index|TypeIndex|Types",
                                      "table|Loans|Loans", "table|Movies|Movies",
                                      "table|Types|Types"}));
  EXPECT_TRUE(moviesInOrder(h).empty());
  EXPECT_TRUE(typesInOrder(h).empty());
}

// Run on its own, the creation leaves its progress window open on the screen.
TEST(CreateDatabase, ProgressWindowStaysOnTheScreen) {
  ProgramHarness h;
  auto& ctx = h.context();
  ctx.drawBackground = [&ctx] { ctx.kit.screen().clear(7, 1); };
  h.press(Key::Enter);
  createDatabase(ctx);

  EXPECT_TRUE(h.dir.exists("REELBASE.DB"));
  EXPECT_TRUE(ctx.kit.isOpen(1));
  // Inner rows 9-10, columns 18-60, single frame; the texts from inner column 5.
  EXPECT_EQ(h.cells(8, 17, 1), "┌");
  EXPECT_EQ(h.cells(9, 22, 22), "Creating REELBASE file");
  EXPECT_EQ(h.cells(10, 22, 39), "Creating table indexes..." + std::string(14, ' '));
  EXPECT_EQ(h.cells(11, 61, 1), "┘");
  // Nothing was left open on the database.
  EXPECT_FALSE(ctx.database.isOpen(1));
  EXPECT_FALSE(ctx.database.isOpen(2));
}

}  // namespace
}  // namespace reelbase::catalogue
