/*
 * Turns a Figures summary into plain text in two parts: first a block of label and value lines,
 * then five charts. In the first block each label is padded to 16 display cells. Each chart is a
 * title line followed by one row per count. A row holds the label, a right-aligned count, a share
 * of the whole when one is given, and a bar when glyphs are given. Every row is right-trimmed, so
 * a chart without shares or bars ends each line at its count.
 */
#include "stats/text_report.h"

#include <algorithm>

#include "platform/base/text.h"

namespace reelbase::stats {

namespace {

// LabelWidth includes the two-space indent before each chart label, so the label itself gets 18
// cells.
constexpr std::size_t LabelWidth = 20, CountWidth = 9;
constexpr int BarCells = 40;

// Measures in display cells rather than bytes, so wide or multi-byte characters pad correctly;
// text already as wide as `width` or wider comes back unchanged, never cut.
std::string padded(const std::string& text, std::size_t width) {
  auto cells = platform::cellWidth(text);
  return cells >= width ? text : text + std::string(width - cells, ' ');
}

std::string fact(const char* label, const std::string& value) {
  return padded(label, 16) + value + "\n";
}

std::string yearText(std::optional<int> year) {
  return year ? std::to_string(*year) : std::string(Unknown);
}

// One chart: its title, then a row a count; `whole` adds each row's share of it.
std::string chart(const std::string& title, const Counts& counts, std::optional<BarGlyphs> bars,
                  std::int64_t whole = 0) {
  std::string text = "\n" + title + "\n";
  if (counts.empty()) return text + "  (none)\n";
  // The largest count in the chart, passed to bar as the same reference for every row, so bars
  // compare across rows.
  std::int64_t longest = 0;
  for (const auto& count : counts) longest = std::max(longest, count.movies);
  for (const auto& count : counts) {
    auto label = platform::fixedWidth(shown(count.label), LabelWidth - 2);
    std::string row = "  " + label + rightAligned(withThousands(count.movies), CountWidth);
    // Only the personal-rating chart passes a whole (the number of movies); the default of 0
    // leaves the share column out.
    if (whole > 0) row += rightAligned(share(count.movies, whole), 9);
    if (bars) row += "  " + platform::encodeUtf8(bar(count.movies, longest, BarCells, *bars));
    text += platform::trimRight(row) + "\n";
  }
  return text;
}

}  // namespace

std::string textReport(const Figures& figures, std::optional<BarGlyphs> bars) {
  auto average = figures.averageMinutes();
  std::string text;
  text += fact("Movies", withThousands(figures.movies));
  text += fact("Types", withThousands(figures.types));
  text += fact("Total length", hoursAndMinutes(figures.totalMinutes));
  text += fact("Average length", average ? hoursAndMinutes(*average) : std::string(Unknown));
  // Movies without a known length are derived as all movies minus the timed ones.
  text += fact("Length unknown", withThousands(figures.movies - figures.timedMovies) + " movies");
  text += fact("Oldest year", yearText(figures.oldestYear));
  text += fact("Newest year", yearText(figures.newestYear));
  text += chart("Movies per personal rating", figures.byPersonalRating, bars, figures.movies);
  text += chart("Movies per type", figures.byType, bars);
  text += chart("Movies per decade", figures.byDecade, bars);
  text += chart("Movies per MPAA rating", figures.byMpaaRating, bars);
  text += chart("The twenty actors seen most often", figures.topActors, bars);
  return text;
}

}  // namespace reelbase::stats
