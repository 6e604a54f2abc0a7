#include "stats/collect.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "model/schema.h"
#include "platform/base/text.h"
#include "stats/top_list.h"

namespace reelbase::stats {

namespace {

using store::Snapshot;

std::string from() {
  return " FROM " + std::string(catalogue::MoviesTable);
}

// An empty value (or one of blanks only) stands under Unknown.
std::string labelOf(std::string_view value) {
  auto label = platform::trimRight(value);
  return label.empty() ? std::string(Unknown) : label;
}

// Unknown always goes last; the rest keep the order they came in.
void unknownLast(Counts& counts) {
  std::stable_partition(counts.begin(), counts.end(),
                        [](const Count& count) { return count.label != Unknown; });
}

// Adds to the row of `label`, or appends one (rows with labels made equal by trimming fold).
void add(Counts& counts, std::string label, std::int64_t movies) {
  auto found = std::find_if(counts.begin(), counts.end(),
                            [&](const Count& count) { return count.label == label; });
  if (found != counts.end()) {
    found->movies += movies;
  } else {
    counts.push_back({std::move(label), movies});
  }
}

// Movies per value of a column with an index that leads with it: read in the index's order.
Counts countsOf(Snapshot& snapshot, std::string_view column) {
  std::string name(column);
  auto rows = snapshot.query("SELECT " + name + ", count(*)" + from() + " GROUP BY " + name +
                             " ORDER BY " + name);
  Counts counts;
  while (rows.next()) add(counts, labelOf(rows.text(0)), rows.integer(1));
  unknownLast(counts);
  return counts;
}

void countTypes(Snapshot& snapshot, Figures& figures) {
  figures.byType = countsOf(snapshot, "CATEGORY");
  figures.types = static_cast<std::int64_t>(
      std::count_if(figures.byType.begin(), figures.byType.end(),
                    [](const Count& count) { return count.label != Unknown; }));
  std::stable_sort(figures.byType.begin(), figures.byType.end(),
                   [](const Count& a, const Count& b) { return a.movies > b.movies; });
  unknownLast(figures.byType);
}

// A year of one to four digits (blanks around them aside); anything else counts as unknown.
std::optional<int> yearOf(std::string_view text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  auto year = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (year.size() > 4) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(year.data(), year.data() + year.size(), value);
  if (error != std::errc() || end != year.data() + year.size()) return std::nullopt;
  return value;
}

std::string decadeOf(std::optional<int> year) {
  return year ? std::to_string(*year / 10 * 10) + "s" : std::string(Unknown);
}

// Personal ratings 1 to 9; 0 is an empty rating. Another number (written by another program)
// keeps its own row.
std::string ratingOf(std::int64_t rating) {
  return rating == 0 ? std::string(Unknown) : std::to_string(rating);
}

// The figures that need the table's rows, in one pass over them. The sums are kept here rather
// than by GROUP BY, which would sort every row first; the groups (decades, ratings) are a few
// dozen at most, whatever the number of movies.
void countRows(Snapshot& snapshot, Figures& figures) {
  auto rows = snapshot.query("SELECT YEAR, PERSRATING, TIME" + from());
  std::map<std::optional<int>, std::int64_t> decades;  // unknown (nullopt) sorts first
  std::map<std::int64_t, std::int64_t> ratings;
  while (rows.next()) {
    ++figures.movies;
    if (auto minutes = rows.integer(2); minutes > 0) {
      figures.totalMinutes += minutes;
      ++figures.timedMovies;
    }
    auto year = yearOf(rows.text(0));
    if (year) {
      figures.oldestYear = std::min(figures.oldestYear.value_or(*year), *year);
      figures.newestYear = std::max(figures.newestYear.value_or(*year), *year);
      ++decades[*year / 10 * 10];
    } else {
      ++decades[std::nullopt];
    }
    ++ratings[rows.integer(1)];
  }
  for (const auto& [decade, movies] : decades)
    figures.byDecade.push_back({decadeOf(decade), movies});
  for (const auto& [rating, movies] : ratings)
    figures.byPersonalRating.push_back({ratingOf(rating), movies});
  unknownLast(figures.byDecade);
  unknownLast(figures.byPersonalRating);
}

// One actor column grouped in the order of the index that leads with it. The Starring walk
// also counts the movies whose Co-Starring is the same name, so that such a movie counts once.
struct ActorWalk {
  ActorWalk(Snapshot& snapshot, std::string_view column, std::string_view sameAs)
      : rows(snapshot.query(
            "SELECT " + std::string(column) + ", count(*), " +
            (sameAs.empty() ? "0"
                            : "sum(" + std::string(sameAs) + " = " + std::string(column) + ")") +
            from() + " WHERE " + std::string(column) + " > '' GROUP BY " + std::string(column) +
            " ORDER BY " + std::string(column))) {
    step();
  }
  void step() {
    done = !rows.next();
    if (!done) {
      name = platform::trimRight(rows.text(0));
      movies = rows.integer(1);
      twice = rows.integer(2);
    }
  }
  Snapshot::Rows rows;
  bool done = false;
  std::string name;
  std::int64_t movies = 0;
  std::int64_t twice = 0;  // movies where the actor is both Starring and Co-Starring
};

// Both walks come in the same order (the file's text order for these columns compares the
// bytes, trailing blanks aside), so a name is complete once neither walk is at it any more.
void countActors(Snapshot& snapshot, Figures& figures) {
  ActorWalk starring(snapshot, "ACTOR1", "ACTOR2");
  ActorWalk coStarring(snapshot, "ACTOR2", "");
  TopList best(TopActorCount);
  while (!starring.done || !coStarring.done) {
    bool takeStarring = !starring.done && (coStarring.done || starring.name <= coStarring.name);
    bool takeCoStarring = !coStarring.done && (starring.done || coStarring.name <= starring.name);
    std::string name = takeStarring ? starring.name : coStarring.name;
    std::int64_t movies = 0;
    if (takeStarring) {
      movies += starring.movies - starring.twice;
      starring.step();
    }
    if (takeCoStarring) {
      movies += coStarring.movies;
      coStarring.step();
    }
    best.offer(std::move(name), movies);
  }
  figures.topActors = best.take();
}

}  // namespace

std::optional<std::int64_t> Figures::averageMinutes() const {
  if (timedMovies == 0) return std::nullopt;
  return (totalMinutes + timedMovies / 2) / timedMovies;
}

Figures collectFigures(Snapshot& snapshot, const FirstPageReady& firstPage) {
  Figures figures;
  countRows(snapshot, figures);
  countTypes(snapshot, figures);
  if (firstPage) firstPage(figures);
  figures.byMpaaRating = countsOf(snapshot, "MPAARATING");
  countActors(snapshot, figures);
  return figures;
}

Figures collectFigures(const std::filesystem::path& catalogue) {
  Snapshot snapshot(catalogue);
  return collectFigures(snapshot);
}

}  // namespace reelbase::stats
