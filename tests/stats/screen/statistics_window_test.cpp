/*
 * Runs the whole program into Reports, Statistics on catalogues written by the stats fixture and
 * compares whole screens. showing prepares a harness and queues the keys that open the window.
 * expectScreen queues a check of the full screen at that point in the key stream, so a test
 * alternates presses with expectScreen calls and ends with run, which plays them in order. Other
 * tests check the selected page by its colours, the bar glyphs and their colour, the "3-17 of 20"
 * scroll indicator, a taller terminal, Escape while the figures are counted, and a database locked
 * by another connection.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "raw_sql.h"
#include "stats/stats_fixture.h"
#include "support/program/program_harness.h"
#include "support/screen_text.h"

// Reports, Statistics: the first page, the charts, scrolling, the catalogues where everything
// is empty, a terminal without UTF-8, a taller one, and Escape while the count runs.
namespace reelbase::stats {
namespace {

using platform::Event;
using platform::Key;
using reelbase::testing::ProgramHarness;
using reelbase::testing::screenIs;
using testing::Film;
using testing::titleOnly;

// Installs the files with the given colour number and replaces REELBASE.DB with a catalogue of the
// films before the program starts. It then queues the version message's key, Alt+R and a lowercase
// 'i', which chooses Statistics from Reports (the menu test uses uppercase 'I', so case does not
// matter). Nothing runs until the caller calls run; the harness is returned, though callers here
// ignore it.
ProgramHarness& showing(ProgramHarness& h, const std::vector<Film>& films, int colour = 1) {
  h.installFiles(colour);
  testing::writeCatalogue(h.dir / "REELBASE.DB", films);
  h.acceptVersionMessage();
  h.press(Event::alt('R'));
  h.press(Event::text('i'));
  return h;
}

// The expected text is copied into the lambda because the check runs later, inside run, after this
// function has returned. h is captured by reference, so it must outlive that run.
void expectScreen(ProgramHarness& h, std::string expected) {
  h.terminal.pushAction([&h, expected] { EXPECT_TRUE(screenIs(h.screen(), expected)); });
}

// Type k of twenty holds k movies: more rows than the chart shows.
std::vector<Film> twentyTypes() {
  // 1 + 2 + ... + 20 = 210 movies in twenty types, so the Types chart has 20 rows, more than the
  // 15 a standard screen shows.
  std::vector<Film> films;
  for (int k = 1; k <= 20; ++k) {
    std::string type = "TYPE " + std::string(k < 10 ? "0" : "") + std::to_string(k);
    for (int i = 0; i < k; ++i) films.push_back({type, "M", "", "", 0, 0, "", ""});
  }
  return films;
}

// The page line shows the current page in white on black, the others in the window's colours.
bool pageSelected(const ProgramHarness& h, int column) {
  // Row 3 is the page line; page names start at column 5 (Summary) and column 15 (Types), as in
  // the screens below.
  const auto& cell = h.screen().at(3, column);
  return cell.fg == platform::colour::White && cell.bg == platform::colour::Black;
}

TEST(StatisticsWindow, FirstPage) {
  ProgramHarness h;
  showing(h, testing::shelf());
  h.terminal.pushAction([&h] {
    // Queued before the screen check, so both run at the same point, after the window opens.
    EXPECT_TRUE(pageSelected(h, 5));    // Summary
    EXPECT_FALSE(pageSelected(h, 15));  // Types
  });
  // Worked from the shelf: total length 170+170+117+88+146+209 = 900 minutes = 15 h 00 min over 6
  // timed movies, so the average is 150 = 2 h 30 min and 8 - 6 = 2 lengths are unknown. Share 1 of
  // 8 = 12.5 %. The rating bars are 4 cells for the top count of 2, so a count of 1 gets 2 cells.
  // The lone letters outside the frame are uncovered backdrop.
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                                 ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies          8                     Personal rating  Movies   Share      ║
 ║ Types           5                       3                   1  12.5 % ██   ║
 ║ Total length    15 h 00 min             7                   1  12.5 % ██   ║e
 ║ Average length  2 h 30 min              8                   2  25.0 % ████ ║
 ║ Length unknown  2 movies                9                   2  25.0 % ████ ║
R║ Oldest year     1979                    unknown             2  25.0 % ████ ║
 ║ Newest year     2019                                                       ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  // Plays the queued keys; the two actions above run in the order they were pushed.
  h.run();
}

TEST(StatisticsWindow, ChartWithFractionalBars) {
  ProgramHarness h;
  showing(h, testing::shelf());
  // Lowercase 'd' chooses Decades.
  h.press(Event::text('d'));
  // The longest bar is 43 cells. A count of 1 of 3 is 43/3 = 14.33 cells: 14 full cells and 0.33 ×
  // 8 = 2.67 eighths, rounded to 3 (▍). A count of 2 is 28.67 cells: 28 full and 5.33 eighths,
  // rounded to 5 (▋).
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                                 ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies per decade                                                          ║
 ║ 1970s                        1 ██████████████▍                             ║
 ║ 1980s                        2 ████████████████████████████▋               ║e
 ║ 1990s                        3 ███████████████████████████████████████████ ║
 ║ 2010s                        1 ██████████████▍                             ║
R║ unknown                      1 ██████████████▍                             ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  // The pages run Summary, Types, Decades, MPAA, Actors, so Left from Decades gives Types. Types
  // tied at 1 are listed by name, with unknown last.
  h.press(Key::Left);  // Types, before Decades
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                                 ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies per type                                                            ║
 ║ CRIME                        3 ███████████████████████████████████████████ ║
 ║ ACTION                       1 ██████████████▍                             ║e
 ║ COMEDY                       1 ██████████████▍                             ║
 ║ DRAMA                        1 ██████████████▍                             ║
R║ HORROR                       1 ██████████████▍                             ║
 ║ unknown                      1 ██████████████▍                             ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  h.run();
}

TEST(StatisticsWindow, ChartThatScrolls) {
  ProgramHarness h;
  showing(h, twentyTypes());
  // Right from Summary gives Types; the two Downs scroll two rows, so rows 3 to 17 of the 20 show.
  h.press(Key::Right);
  h.press(Key::Down);
  h.press(Key::Down);
  // TYPE 18 of a longest 20 is 43 × 18/20 = 38.7 cells: 38 full and 0.7 × 8 = 5.6 eighths, rounded
  // to 6 (▊).
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                     3-17 of 20  ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies per type                                                            ║
 ║ TYPE 18                     18 ██████████████████████████████████████▊     ║
 ║ TYPE 17                     17 ████████████████████████████████████▌       ║e
 ║ TYPE 16                     16 ██████████████████████████████████▍         ║
 ║ TYPE 15                     15 ████████████████████████████████▎           ║
R║ TYPE 14                     14 ██████████████████████████████▏             ║
 ║ TYPE 13                     13 ████████████████████████████                ║
 ║ TYPE 12                     12 █████████████████████████▊                  ║
 ║ TYPE 11                     11 ███████████████████████▋                    ║
 ║ TYPE 10                     10 █████████████████████▌                      ║
 ║ TYPE 09                      9 ███████████████████▍                        ║
 ║ TYPE 08                      8 █████████████████▎                          ║e
 ║ TYPE 07                      7 ███████████████                             ║
 ║ TYPE 06                      6 ████████████▉                               ║
R║ TYPE 05                      5 ██████████▊                                 ║
 ║ TYPE 04                      4 ████████▋                                   ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  // A full page down from 3-17 would go past the end, so the view stops at 20 - 15 + 1 = 6, with
  // TYPE 01 on the last row.
  h.press(Key::PageDown);  // held at the last screenful
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                     6-20 of 20  ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies per type                                                            ║
 ║ TYPE 15                     15 ████████████████████████████████▎           ║
 ║ TYPE 14                     14 ██████████████████████████████▏             ║e
 ║ TYPE 13                     13 ████████████████████████████                ║
 ║ TYPE 12                     12 █████████████████████████▊                  ║
R║ TYPE 11                     11 ███████████████████████▋                    ║
 ║ TYPE 10                     10 █████████████████████▌                      ║
 ║ TYPE 09                      9 ███████████████████▍                        ║
 ║ TYPE 08                      8 █████████████████▎                          ║
 ║ TYPE 07                      7 ███████████████                             ║
 ║ TYPE 06                      6 ████████████▉                               ║
 ║ TYPE 05                      5 ██████████▊                                 ║e
 ║ TYPE 04                      4 ████████▋                                   ║
 ║ TYPE 03                      3 ██████▌                                     ║
R║ TYPE 02                      2 ████▎                                       ║
 ║ TYPE 01                      1 ██▏                                         ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  // Home returns to the first row, 1-15 of 20.
  h.press(Key::Home);
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                     1-15 of 20  ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies per type                                                            ║
 ║ TYPE 20                     20 ███████████████████████████████████████████ ║
 ║ TYPE 19                     19 ████████████████████████████████████████▉   ║e
 ║ TYPE 18                     18 ██████████████████████████████████████▊     ║
 ║ TYPE 17                     17 ████████████████████████████████████▌       ║
R║ TYPE 16                     16 ██████████████████████████████████▍         ║
 ║ TYPE 15                     15 ████████████████████████████████▎           ║
 ║ TYPE 14                     14 ██████████████████████████████▏             ║
 ║ TYPE 13                     13 ████████████████████████████                ║
 ║ TYPE 12                     12 █████████████████████████▊                  ║
 ║ TYPE 11                     11 ███████████████████████▋                    ║
 ║ TYPE 10                     10 █████████████████████▌                      ║e
 ║ TYPE 09                      9 ███████████████████▍                        ║
 ║ TYPE 08                      8 █████████████████▎                          ║
R║ TYPE 07                      7 ███████████████                             ║
 ║ TYPE 06                      6 ████████████▉                               ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  h.run();
}

// With no movies, the summary shows zeros and unknown values, and the rating chart shows "No
// movies" instead of rows. No scroll indicator appears while a chart fits.
TEST(StatisticsWindow, EmptyCatalogue) {
  ProgramHarness h;
  showing(h, {});
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                                 ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies          0                     Personal rating  Movies   Share      ║
 ║ Types           0                     No movies                            ║
 ║ Total length    0 h 00 min                                                 ║e
 ║ Average length  unknown                                                    ║
 ║ Length unknown  0 movies                                                   ║
R║ Oldest year     unknown                                                    ║
 ║ Newest year     unknown                                                    ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  // 'A' chooses Actors, which also shows "No movies" on this catalogue.
  h.press(Event::text('A'));
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                                 ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ The twenty actors seen most often                                          ║
 ║ No movies                                                                  ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  h.run();
}

// Titles alone leave every chart field unknown: the rating chart is one row, 3 of 3 = 100.0 %,
// with a full 4-cell bar.
TEST(StatisticsWindow, TitlesOnlyAreAllUnknown) {
  ProgramHarness h;
  showing(h, {titleOnly("ONE"), titleOnly("TWO"), titleOnly("THREE")});
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                                 ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies          3                     Personal rating  Movies   Share      ║
 ║ Types           0                       unknown             3 100.0 % ████ ║
 ║ Total length    0 h 00 min                                                 ║e
 ║ Average length  unknown                                                    ║
 ║ Length unknown  3 movies                                                   ║
R║ Oldest year     unknown                                                    ║
 ║ Newest year     unknown                                                    ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  // Lowercase 'm' chooses MPAA, whose single unknown row gets the full 43-cell bar.
  h.press(Event::text('m'));
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                                 ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies per MPAA rating                                                     ║
 ║ unknown                      3 ███████████████████████████████████████████ ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  h.run();
}

// Without UTF-8 the bars are '#', exact to a cell.
TEST(StatisticsWindow, HashBarsWithoutUtf8) {
  ProgramHarness h;
  // Set before showing, so the program starts on a terminal that reports no UTF-8.
  h.terminal.setShowsUtf8(false);
  showing(h, testing::shelf());
  h.press(Event::text('d'));
  // Hash bars round to whole cells: 14.33 gives 14 hashes, 28.67 gives 29, and the longest gets
  // 43.
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                                 ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies per decade                                                          ║
 ║ 1970s                        1 ##############                              ║
 ║ 1980s                        2 #############################               ║e
 ║ 1990s                        3 ########################################### ║
 ║ 2010s                        1 ##############                              ║
R║ unknown                      1 ##############                              ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║e
 ║                                                                            ║
 ║                                                                            ║
R║                                                                            ║
 ║                                                                            ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  h.run();
}

// A taller terminal shows more rows of a chart.
TEST(StatisticsWindow, TallerTerminalShowsMoreRows) {
  ProgramHarness h;
  // Five rows below the standard screen give the chart 15 + 5 = 20 rows, so all twenty types fit
  // and no "of 20" indicator shows.
  h.terminal.setRowsBelow(5);
  showing(h, twentyTypes());
  h.press(Event::text('t'));
  expectScreen(h, R"(
  Movies  Utilities  Reports  Help
 ╔═══════════════════════════════< Statistics >═══════════════════════════════╗
 ║  Summary   Types   Decades   MPAA   Actors                                 ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║ Movies per type                                                            ║
 ║ TYPE 20                     20 ███████████████████████████████████████████ ║
 ║ TYPE 19                     19 ████████████████████████████████████████▉   ║e
 ║ TYPE 18                     18 ██████████████████████████████████████▊     ║
 ║ TYPE 17                     17 ████████████████████████████████████▌       ║
R║ TYPE 16                     16 ██████████████████████████████████▍         ║
 ║ TYPE 15                     15 ████████████████████████████████▎           ║
 ║ TYPE 14                     14 ██████████████████████████████▏             ║
 ║ TYPE 13                     13 ████████████████████████████                ║
 ║ TYPE 12                     12 █████████████████████████▊                  ║
 ║ TYPE 11                     11 ███████████████████████▋                    ║
 ║ TYPE 10                     10 █████████████████████▌                      ║e
 ║ TYPE 09                      9 ███████████████████▍                        ║
 ║ TYPE 08                      8 █████████████████▎                          ║
R║ TYPE 07                      7 ███████████████                             ║
 ║ TYPE 06                      6 ████████████▉                               ║
 ║ TYPE 05                      5 ██████████▊                                 ║
 ║ TYPE 04                      4 ████████▋                                   ║
 ║ TYPE 03                      3 ██████▌                                     ║
 ║ TYPE 02                      2 ████▎                                       ║
 ║ TYPE 01                      1 ██▏                                         ║
 ╟────────────────────────────────────────────────────────────────────────────╢
 ║      Left, Right or S T D M A: Page   Up, Down: Scroll   Esc: Leave        ║
 ╚════════════════════════════════════════════════════════════════════════════╝

)");
  h.press(Key::Escape);
  h.run();
  // After Escape, the screen is back to the standard row count.
  EXPECT_EQ(h.screen().rows(), platform::Screen::Rows);
}

// Bars stand in the screen colour, or in black where the screen colour is the window's white.
TEST(StatisticsWindow, BarsInTheScreenColour) {
  // Colours 1 and 4 give bars in that colour; colour 7, the window's own background, gives black
  // (0) bars.
  for (auto [colour, expected] : {std::pair{1, 1}, std::pair{4, 4}, std::pair{7, 0}}) {
    ProgramHarness h;
    showing(h, testing::shelf(), colour);
    h.press(Event::text('t'));
    h.terminal.pushAction([&h, colour, expected] {
      // Row 6 is the first chart row, and column 36 falls inside its bar.
      const auto& cell = h.screen().at(6, 36);  // the first bar's second cell
      EXPECT_EQ(cell.ch, U'█') << colour;
      EXPECT_EQ(cell.fg, expected) << colour;
      EXPECT_EQ(cell.bg, 7) << colour;
    });
    h.run();
  }
}

// Escape while the figures are still being counted leaves at once; the menu goes on.
TEST(StatisticsWindow, EscapeWhileCounting) {
  ProgramHarness h;
  showing(h, twentyTypes());
  // Queued to arrive while the figures are being counted: Right, then Escape, which closes the
  // window.
  h.terminal.pushDuringWork(Event::of(Key::Right));
  h.terminal.pushDuringWork(Event::of(Key::Escape));
  // Reaches the menu only after the window has closed; the expected "Alphabetical" must then be on
  // the Reports menu's screen.
  h.press(Event::alt('R'));
  h.run();
  EXPECT_EQ(h.screen().text().find("Statistics >"), std::string::npos) << h.dump();
  EXPECT_NE(h.screen().text().find("Alphabetical"), std::string::npos) << h.dump();
}

// A catalogue that another program holds locked is told as busy after the store's wait; the
// menu goes on, and once the lock is gone the window counts.
TEST(StatisticsWindow, ABusyCatalogueIsToldAndTheMenuGoesOn) {
  ProgramHarness h;
  // Held in an optional so the lock can be taken and released at chosen points in the event
  // stream.
  std::optional<catalogue::testing::HeldLock> other;
  // Pushed before showing's keys, so the lock is in place before Statistics is opened.
  h.terminal.pushAction([&] { other.emplace(h.dir / "REELBASE.DB", "BEGIN EXCLUSIVE"); });
  showing(h, testing::shelf());
  // Runs once the busy message is waiting, releasing the lock before the second attempt.
  h.terminal.pushAction([&] { other.reset(); });
  h.press(Key::Enter);  // OK on the busy message
  h.press(Event::alt('R'));
  // Opens Statistics again with the lock gone, so this time the count finishes and the summary
  // shows.
  h.press(Event::text('i'));
  auto result = h.run();
  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_TRUE(h.shown("The catalogue is busy: another program is using it.")) << h.dump();
  EXPECT_TRUE(h.shown("Average length  2 h 30 min")) << h.dump();
}

}  // namespace
}  // namespace reelbase::stats
