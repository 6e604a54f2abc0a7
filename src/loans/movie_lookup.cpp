/*
 * Finds the catalogue movies whose stored title equals a typed one, and names a movie as a choice
 * among others. The typed title is put into the stored form, the title index is sought to its
 * first equal key, and rows are read until the title changes; each row is kept only when the
 * optional year and type of the narrowing also agree.
 */
#include "loans/movie_lookup.h"

#include "platform/base/text.h"

namespace reelbase::loans {

namespace {

// Composed, trimmed on both sides and upper-cased, the form in which titles and types are kept.
std::string stored(std::string_view typed) {
  return platform::upperAscii(platform::trimBoth(platform::composed(typed)));
}

bool narrowedIn(const catalogue::MovieRow& row, const MovieNarrowing& narrowing) {
  // The stored year is only right-trimmed while the typed one is trimmed both sides; an absent
  // year or type narrows nothing.
  if (narrowing.year && platform::trimRight(row.year) != platform::trimBoth(*narrowing.year)) {
    return false;
  }
  return !narrowing.type || platform::trimRight(row.category) == stored(*narrowing.type);
}

}  // namespace

std::vector<MovieMatch> moviesTitled(store::Table& movies, std::string_view title,
                                     const MovieNarrowing& narrowing) {
  auto key = stored(title);
  std::vector<MovieMatch> matches;
  if (key.empty()) return matches;
  catalogue::useIndex(movies, catalogue::TitleIndex);
  for (movies.seekEqual({key}); !movies.atEnd(); movies.moveNext()) {
    auto row = catalogue::MovieRow::fromRow(movies.retrieve());
    // Stored titles are padded, so the row is trimmed before comparing; the first unequal title
    // ends the run of equal keys.
    if (platform::trimRight(row.title) != key) break;
    if (narrowedIn(row, narrowing)) matches.push_back({movies.rowid(), std::move(row)});
  }
  return matches;
}

std::string describeMovie(const catalogue::MovieRow& row) {
  std::string text = platform::trimRight(row.title) + " (" + platform::trimRight(row.category);
  auto year = platform::trimRight(row.year);
  if (!year.empty()) text += ", " + year;
  return text + ")";
}

}  // namespace reelbase::loans
