#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reelbase::lookup {

// What is searched for: the title without a year, and the year (0: any).
struct TitleQuery {
  std::string title;
  int year = 0;
  // The title as typed, when a bare year was taken from its end ("Death Race 2000"): searched
  // as it is should the title without the year find nothing.
  std::optional<std::string> whole;
};

// A year in brackets ("Heat (1995)") or a bare year at the end ("Heat 1995") narrows the search
// and is taken out of the title; the year field, when it holds one, wins. A title that is only
// a year ("1917") stays a title.
TitleQuery queryOf(std::string_view title, std::string_view yearField = {});

// A year as the catalogue takes it: four digits from 1880 to 2100; 0 otherwise.
int plausibleYear(std::string_view digits);

// The first plausible four-digit year in a text ("1995-12-15", "15 Dec 1995", "+1995-12-15T..."),
// 0 when none.
int firstYear(std::string_view text);

}  // namespace reelbase::lookup
