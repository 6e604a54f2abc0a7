#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/schema.h"
#include "platform/store/table_store.h"

// The movies a title names, for work without a screen: titles are kept in capitals, so the
// typed title is compared the way the form stores it.
namespace reelbase::loans {

struct MovieMatch {
  std::int64_t rowid = 0;
  catalogue::MovieRow row;
};

// What narrows a title that names several movies.
struct MovieNarrowing {
  std::optional<std::string> year;
  std::optional<std::string> type;
};

// Every movie with this title (and the narrowing's year and type), in title order. `movies` is
// left on TitleIndex.
std::vector<MovieMatch> moviesTitled(store::Table& movies, std::string_view title,
                                     const MovieNarrowing& narrowing);

// "ALIEN (HORROR, 1979)": a movie as a choice among others.
std::string describeMovie(const catalogue::MovieRow& row);

}  // namespace reelbase::loans
