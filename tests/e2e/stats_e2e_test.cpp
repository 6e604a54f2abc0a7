#include <gtest/gtest.h>

#include <string>

#include "stats/stats_fixture.h"
#include "support/temp_dir.h"
#include "tmux_session.h"

// The real program on a terminal: `reelbase stats` draws bars when its output is a terminal
// (eighth blocks in a UTF-8 locale, '#' otherwise), and Reports, Statistics opens its window
// and goes back to the menu on Escape.
namespace reelbase::testing {
namespace {

void prepare(const TempDir& program) {
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "E2E\r\n");
  stats::testing::writeCatalogue(program / "REELBASE.DB", stats::testing::shelf());
}

TEST(StatsEndToEnd, CommandDrawsBarsOnATerminal) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program;
  prepare(program);
  struct Case {
    const char* locale;
    const char* longestBar;  // the 1990s have the most movies: a bar of 40 cells
  };
  const std::string blocks = [] {
    std::string bar;
    for (int i = 0; i < 40; ++i) bar += "█";
    return bar;
  }();
  for (const Case& c : {Case{"C.UTF-8", blocks.c_str()}, Case{"C", nullptr}}) {
    TmuxOptions options;
    options.directory = program.path();
    options.environment = {{"LC_ALL", c.locale}};
    options.keepShell = true;
    options.rows = 60;
    TmuxSession session(reelbaseBinary().string() + " stats", options);
    std::string longest = c.longestBar ? c.longestBar : std::string(40, '#');
    ASSERT_TRUE(session.waitFor("  1990s                     3  " + longest)) << session.screen();
    EXPECT_TRUE(session.waitFor("e2e$")) << session.screen();
  }
}

TEST(StatsEndToEnd, WindowFromTheReportsMenu) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir program;
  prepare(program);
  TmuxOptions options;
  options.directory = program.path();
  options.environment = {{"LC_ALL", "C.UTF-8"}};
  TmuxSession session(reelbaseBinary().string(), options);
  ASSERT_TRUE(session.waitFor("Version")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  session.sendKeys({"M-r"});
  ASSERT_TRUE(session.waitFor("Statistics")) << session.screen();
  session.sendKeys({"i"});
  ASSERT_TRUE(session.waitFor("Average length  2 h 30 min")) << session.screen();
  session.sendKeys({"d"});
  ASSERT_TRUE(session.waitFor("1980s                        2 ████████████████████████████▋"))
      << session.screen();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  EXPECT_EQ(session.screen().find("< Statistics >"), std::string::npos) << session.screen();
}

}  // namespace
}  // namespace reelbase::testing
