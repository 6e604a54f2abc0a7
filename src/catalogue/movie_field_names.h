#pragma once

#include <array>
#include <string_view>

#include "catalogue/movie_values.h"

namespace reelbase::catalogue {

// The name of each movie value as a spreadsheet column heading, in MovieField order: the header
// row of an exported file and the first name an imported file's heading is matched against.
inline constexpr std::array<std::string_view, 11> MovieFieldNames = {
    "Title",    "Type",        "MPAA Rating", "Year",       "Length",     "Personal Rating",
    "Starring", "Co-Starring", "Comments 1",  "Comments 2", "Comments 3",
};

}  // namespace reelbase::catalogue
