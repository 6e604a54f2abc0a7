#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The collection at a glance: the figures the statistics window and `reelbase stats` show.
namespace reelbase::stats {

// The label that stands for an empty value (a movie without a year, a length, a rating ...).
inline constexpr const char* Unknown = "unknown";

// One row of a chart: a label and how many movies it stands for.
struct Count {
  std::string label;
  std::int64_t movies = 0;

  friend bool operator==(const Count&, const Count&) = default;
};

using Counts = std::vector<Count>;

struct Figures {
  std::int64_t movies = 0;
  std::int64_t types = 0;  // the different types the movies have (an empty type not counted)
  std::int64_t totalMinutes = 0;
  std::int64_t timedMovies = 0;  // movies with a length; the average is taken over these
  std::optional<int> oldestYear;
  std::optional<int> newestYear;

  // Each chart counts every movie once; empty values stand under Unknown, in the last row.
  Counts byType;            // most movies first, then by name
  Counts byDecade;          // "1920s", "1930s", ... in order
  Counts byMpaaRating;      // in the order of the ratings' names
  Counts byPersonalRating;  // "1" to "9" in order (a rating of 0 is an empty one)
  Counts topActors;         // the twenty who appear most often, Starring and Co-Starring
                            // together; most first, then by name; never an Unknown row

  // The average length in whole minutes (rounded), when any movie has a length.
  std::optional<std::int64_t> averageMinutes() const;

  friend bool operator==(const Figures&, const Figures&) = default;
};

}  // namespace reelbase::stats
