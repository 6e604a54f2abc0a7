#pragma once

#include <cstdint>
#include <vector>

#include "model/movie_row.h"
#include "platform/store/table_store.h"

// Catalogues written while only a to z became capitals hold titles such as "AMéLIE". This brings
// them to the rule of today: every letter that has a capital in capitals.
namespace reelbase::catalogue {

// The file version (store::fileVersion) of a catalogue whose capitals are those of
// every letter; an older file is brought up to date once, when it is opened.
inline constexpr std::int64_t CapitalsForEveryLetter = 1;

struct CapitalsUpdate {
  std::int64_t movies = 0;  // movies changed
  std::int64_t types = 0;   // types changed, merged with their capitals or added in capitals
  // Movies left as they were because the change would make them equal, in all eleven values,
  // to another movie.
  std::vector<MovieRow> leftAlone;
};

// The movie with the fields that take capitals in capitals.
MovieRow withCapitals(const MovieRow& movie);

// Changes, in one write transaction, only the movies and types whose values the rule changes; a
// catalogue that needs nothing is not written. A type still held by a movie that was left alone
// stays, beside its capitals. Both tables are left closed.
CapitalsUpdate updateCapitals(store::Database& database);

// updateCapitals for a catalogue that may be changed and has not had it yet (its file version
// is older), then the file's version noted: what opening a catalogue does.
void updateCapitalsOnce(store::Database& database);

}  // namespace reelbase::catalogue
