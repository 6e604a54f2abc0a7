#include "stats/chart.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "stats/text_report.h"
#include "stats/top_list.h"

namespace reelbase::stats {
namespace {

// Bars: the longest fills the cells; the others are exact to an eighth of a cell (or to a cell
// in '#'), rounded to the nearest; a count above 0 never vanishes.
TEST(Chart, BarLengths) {
  struct Case {
    std::int64_t movies, longest;
    int cells;
    BarGlyphs glyphs;
    const char* expected;
  };
  const Case cases[] = {
      {4, 4, 3, BarGlyphs::Eighths, "███"},
      {1, 4, 3, BarGlyphs::Eighths, "▊"},     // 3/4 of a cell = 6 eighths
      {3, 4, 3, BarGlyphs::Eighths, "██▎"},   // 2 1/4 cells = 18 eighths
      {1, 3, 1, BarGlyphs::Eighths, "▍"},     // 8/3 = 2.67 eighths, rounded to 3
      {1, 1000, 2, BarGlyphs::Eighths, "▏"},  // 0.016 eighths: still shown
      {0, 5, 10, BarGlyphs::Eighths, ""},
      {5, 0, 10, BarGlyphs::Eighths, ""},
      {4, 4, 3, BarGlyphs::Hashes, "###"},
      {3, 4, 3, BarGlyphs::Hashes, "##"},  // 2.25 cells
      {1, 1000, 3, BarGlyphs::Hashes, "#"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::encodeUtf8(bar(c.movies, c.longest, c.cells, c.glyphs)), c.expected)
        << c.movies << " of " << c.longest << " in " << c.cells;
  }
}

TEST(Chart, NumbersAsShown) {
  struct Case {
    std::string actual, expected;
  };
  const Case cases[] = {
      {withThousands(0), "0"},
      {withThousands(999), "999"},
      {withThousands(1000), "1,000"},
      {withThousands(1234567), "1,234,567"},
      {hoursAndMinutes(0), "0 h 00 min"},
      {hoursAndMinutes(59), "0 h 59 min"},
      {hoursAndMinutes(7865), "131 h 05 min"},
      {hoursAndMinutes(999 * 100000), "1,665,000 h 00 min"},
      {share(1, 8), "12.5 %"},
      {share(1, 3), "33.3 %"},
      {share(2, 3), "66.7 %"},
      {share(8, 8), "100.0 %"},
      {share(0, 0), "0.0 %"},
      {shown("A\x1b[31mB\tC"), "A?[31mB?C"},
      {shown("Amélie"), "Amélie"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Chart, TopListKeepsTheBestInOrder) {
  TopList list(3);
  for (auto [name, movies] : std::vector<std::pair<std::string, int>>{
           {"d", 1}, {"a", 5}, {"c", 5}, {"b", 5}, {"e", 9}, {"f", 0}, {"g", 2}}) {
    list.offer(name, movies);
  }
  EXPECT_EQ(list.take(), (Counts{{"e", 9}, {"a", 5}, {"b", 5}}));
}

// On a terminal the text has a bar after each count, the longest 40 cells.
TEST(Chart, TextReportWithBars) {
  Figures figures;
  figures.movies = 4;
  figures.byType = {{"DRAMA", 3}, {"unknown", 1}};
  figures.byPersonalRating = {{"unknown", 4}};
  auto text = textReport(figures, BarGlyphs::Hashes);
  EXPECT_NE(text.find("\nMovies per type\n  DRAMA                     3  " + std::string(40, '#') +
                      "\n  unknown                   1  " + std::string(13, '#') + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  unknown                   4  100.0 %  " + std::string(40, '#') + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nMovies per decade\n  (none)\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace reelbase::stats
