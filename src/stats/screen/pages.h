#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "stats/figures.h"

// The pages of the statistics window: the first with the figures at a glance, then one chart
// a page. Each is chosen by its letter (the first of its name) or with Left and Right.
namespace reelbase::stats::screen {

struct Page {
  std::string_view name;          // on the window's page line; its first letter chooses it
  std::string_view title;         // above the chart
  const Counts Figures::*counts;  // null for the first page
  bool countedLast;               // shown once all the figures are in, not with the first page
};

inline constexpr std::array<Page, 5> Pages = {{
    {"Summary", "The collection at a glance", nullptr, false},
    {"Types", "Movies per type", &Figures::byType, false},
    {"Decades", "Movies per decade", &Figures::byDecade, false},
    {"MPAA", "Movies per MPAA rating", &Figures::byMpaaRating, true},
    {"Actors", "The twenty actors seen most often", &Figures::topActors, true},
}};

// The page whose letter this is (either case), when there is one.
std::optional<std::size_t> pageOfLetter(char32_t letter);

}  // namespace reelbase::stats::screen
