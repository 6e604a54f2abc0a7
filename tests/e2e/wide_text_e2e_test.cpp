#include <gtest/gtest.h>

#include <string>

#include "sqlite_shell.h"
#include "support/temp_dir.h"
#include "tmux_session.h"

namespace reelbase::testing {
namespace {

// The cells a captured line takes in the terminal: wide characters two, combining marks none.
std::size_t lineCells(const std::string& line) {
  std::size_t cells = 0;
  for (std::size_t i = 0; i < line.size();) {
    auto lead = static_cast<unsigned char>(line[i]);
    char32_t ch = lead;
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (extra > 0) ch = lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < line.size(); ++k) ch = (ch << 6) | (line[i + k] & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    bool mark = ch >= 0x0300 && ch <= 0x036F;
    bool wide = (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0x1F300 && ch <= 0x1FAFF);
    cells += mark ? 0 : wide ? 2 : 1;
  }
  return cells;
}

// A Chinese title and a French one typed with the accent as a combining mark, as some input
// methods send it: the real program in tmux shows both with the form's frame in place, and
// the catalogue keeps them composed (NFC), the French one in capitals a to z.
TEST(WideTextEndToEnd, TitlesInEveryScriptAreTypedShownAndStored) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (!sqliteAvailable()) GTEST_SKIP() << "sqlite3 is not installed";
  TempDir program;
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
  typeFields(session, {"卧虎藏龙", "wuxia"});
  ASSERT_TRUE(session.waitFor("卧虎藏龙")) << session.screen();
  // The frame's right edge stays in the last column: the row is 80 cells.
  std::string titleRow = session.line(4);
  EXPECT_TRUE(titleRow.ends_with("║")) << session.screen();
  EXPECT_EQ(lineCells(titleRow), 80u) << titleRow;
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitUntil([](const std::string& screen) {
    return screen.find("< Add/Edit Movie >") != std::string::npos &&
           screen.find("Another??") == std::string::npos;
  })) << session.screen();
  typeFields(session, {"Ame\u0301lie", "comedy"});
  ASSERT_TRUE(session.waitFor("Amélie")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
  session.sendKeys({"Tab", "Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  // Look shows the stored titles whole, the frame still in place.
  session.sendKeys({"F4"});
  ASSERT_TRUE(session.waitFor("Movie Number:  1 Of:  2")) << session.screen();
  EXPECT_NE(session.line(4).find("AMÉLIE"), std::string::npos) << session.screen();
  for (int i = 0; i < 11; ++i) session.sendKeys({"Tab"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Movie Number:  2 Of:  2")) << session.screen();
  titleRow = session.line(4);
  EXPECT_NE(titleRow.find("卧虎藏龙"), std::string::npos) << session.screen();
  EXPECT_EQ(lineCells(titleRow), 80u) << titleRow;
  // Made too small and large again, the terminal gets the wide characters back whole.
  session.resize(70, 20);
  ASSERT_TRUE(session.waitFor("Reelbase needs a terminal")) << session.screen();
  session.resize(80, 25);
  ASSERT_TRUE(session.waitFor("Movie Number:  2 Of:  2")) << session.screen();
  EXPECT_EQ(session.line(4), titleRow) << session.screen();
  session.sendKeys({"Tab", "Tab", "Tab", "Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();

  session.sendKeys({"C-x"});
  ASSERT_TRUE(session.waitFor("Are you sure you want to do this?")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForExit()) << session.screen();
  EXPECT_EQ(session.exitStatus(), 0);

  auto db = program / "REELBASE.DB";
  EXPECT_EQ(sqlite(db, "SELECT MOVIETITLE, CATEGORY FROM Movies ORDER BY MOVIETITLE"),
            "AMÉLIE|COMEDY\n卧虎藏龙|WUXIA\n");
  // Composed and in capitals: É is the one character U+00C9 (C3 89), not E and a combining
  // accent.
  EXPECT_EQ(sqlite(db, "SELECT hex(MOVIETITLE) FROM Movies WHERE MOVIETITLE LIKE 'AM%'"),
            "414DC3894C4945\n");
}

}  // namespace
}  // namespace reelbase::testing
