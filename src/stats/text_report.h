#pragma once

#include <optional>
#include <string>

#include "stats/chart.h"
#include "stats/figures.h"

namespace reelbase::stats {

// The figures as lines of text (each ending in '\n'): the first page's figures, then each chart
// with its counts; with bars after the counts when `bars` is given.
std::string textReport(const Figures& figures, std::optional<BarGlyphs> bars);

}  // namespace reelbase::stats
