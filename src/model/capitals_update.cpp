#include "model/capitals_update.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "model/capitals.h"
#include "model/catalogue_tables.h"
#include "model/movie_fields.h"
#include "platform/store/file_version.h"
#include "platform/store/reader.h"

namespace reelbase::catalogue {

namespace {

struct Change {
  std::int64_t rowid;
  MovieRow before;
  MovieRow row;  // as it will be
};

bool needsCapitals(std::string_view text) {
  for (char ch : text) {
    if ((ch >= 'a' && ch <= 'z') || static_cast<unsigned char>(ch) >= 0x80) {
      return capitals(text) != text;
    }
  }
  return false;
}

// The rowids of the movies the rule changes, found by a read of the columns that take capitals
// on a connection of its own: the filter runs inside SQLite, so a start reads every movie's
// title, type and rating but no other value.
std::vector<std::int64_t> outdatedMovies(const std::filesystem::path& file) {
  std::vector<std::string> columns;
  for (const auto& field : MovieFields) {
    if (field.typing == Typing::Capitals) columns.emplace_back(field.column);
  }
  store::ReadSpec spec{std::string(MoviesTable), columns, {columns.front()}};
  store::Reader::Filter filter{columns, [](const std::vector<std::string_view>& values) {
                                 return std::any_of(values.begin(), values.end(), needsCapitals);
                               }};
  store::Reader reader(file);
  store::Reader::After after{{""}, std::numeric_limits<std::int64_t>::min()};  // from the first
  std::vector<std::int64_t> rowids;
  reader.readFiltered(spec, filter, after, std::chrono::steady_clock::time_point::max(),
                      [&](std::int64_t rowid, const std::vector<std::string_view>&) {
                        rowids.push_back(rowid);
                        return true;
                      });
  return rowids;
}

std::vector<Change> changedMovies(store::Table& movies, const std::vector<std::int64_t>& rowids) {
  std::vector<Change> changes;
  for (std::int64_t rowid : rowids) {
    movies.seekRowid(rowid);
    if (movies.atEnd()) continue;
    MovieRow movie = MovieRow::fromRow(movies.retrieve());
    MovieRow changed = withCapitals(movie);
    if (!(changed == movie)) changes.push_back({rowid, std::move(movie), std::move(changed)});
  }
  return changes;
}

bool holdsMovie(store::Table& movies, const MovieRow& row) {
  useIndex(movies, TitleIndex);
  for (movies.seekEqual({row.title}); !movies.atEnd(); movies.moveNext()) {
    MovieRow held = MovieRow::fromRow(movies.retrieve());
    if (held.title != row.title) return false;
    if (held == row) return true;
  }
  return false;
}

// True for each change that would make its movie equal to another one: to a movie that needs no
// change, or to another changed movie.
std::vector<bool> clashes(store::Table& movies, const std::vector<Change>& changes) {
  std::map<std::vector<std::string>, int> counts;
  auto valuesOf = [](const MovieRow& row) {
    std::vector<std::string> key;
    for (const auto& field : MovieFields) {
      key.push_back(field.text ? row.*field.text : std::to_string(row.*field.number));
    }
    return key;
  };
  for (const auto& change : changes) ++counts[valuesOf(change.row)];
  std::vector<bool> clash;
  for (const auto& change : changes) {
    clash.push_back(counts[valuesOf(change.row)] > 1 || holdsMovie(movies, change.row));
  }
  return clash;
}

bool movieHasType(store::Table& movies, const std::string& type) {
  useIndex(movies, CategoryIndex);
  movies.seekEqual({type});
  return !movies.atEnd();
}

bool typesHold(store::Table& types, const std::string& type) {
  useIndex(types, TypeIndex);
  types.seekEqual({type});
  return !types.atEnd();
}

// Each type in capitals, or merged into its capitals where Types holds them already; a type a
// movie still holds stays, and its capitals are added for the movies that changed.
std::int64_t updateTypes(CatalogueTables& tables) {
  std::vector<std::string> outdated;
  useIndex(tables.types, TypeIndex);
  for (tables.types.moveFirst(); !tables.types.atEnd(); tables.types.moveNext()) {
    std::string type = TypeRow::fromRow(tables.types.retrieve()).movieType;
    if (capitals(type) != type) outdated.push_back(std::move(type));
  }
  std::int64_t changed = 0;
  for (const std::string& type : outdated) {
    std::string upper = capitals(type);
    bool stillHeld = movieHasType(tables.movies, type);
    bool held = typesHold(tables.types, upper);
    if (stillHeld) {
      if (held || !movieHasType(tables.movies, upper)) continue;
      tables.types.insert(TypeRow{upper}.toRow());
    } else {
      typesHold(tables.types, type);
      if (held) {
        tables.types.remove();
      } else {
        tables.types.update(TypeRow{upper}.toRow());
      }
    }
    ++changed;
  }
  return changed;
}

}  // namespace

MovieRow withCapitals(const MovieRow& movie) {
  MovieRow changed = movie;
  for (const auto& field : MovieFields) {
    if (field.typing == Typing::Capitals) changed.*field.text = capitals(movie.*field.text);
  }
  return changed;
}

CapitalsUpdate updateCapitals(store::Database& database) {
  CapitalsUpdate update;
  std::vector<std::int64_t> outdated = outdatedMovies(database.file());
  HeldCatalogue held(database);
  CatalogueTables tables = held.tables();
  std::vector<Change> changes = changedMovies(tables.movies, outdated);
  std::vector<bool> clash = clashes(tables.movies, changes);
  bool typesOutdated = false;
  useIndex(tables.types, TypeIndex);
  for (tables.types.moveFirst(); !tables.types.atEnd() && !typesOutdated; tables.types.moveNext()) {
    std::string type = TypeRow::fromRow(tables.types.retrieve()).movieType;
    typesOutdated = capitals(type) != type;
  }
  if (changes.empty() && !typesOutdated) return update;
  database.writeTogether([&] {
    for (std::size_t i = 0; i < changes.size(); ++i) {
      if (clash[i]) continue;
      tables.movies.seekRowid(changes[i].rowid);
      if (!tables.movies.atEnd() && tables.movies.update(changes[i].row.toRow())) ++update.movies;
    }
    update.types = updateTypes(tables);
  });
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (clash[i]) update.leftAlone.push_back(changes[i].before);
  }
  return update;
}

// The version is written after the update's own transaction: a run stopped between the two
// finds nothing left to change next time, and notes the version then.
void updateCapitalsOnce(store::Database& database) {
  if (!database.canChange() || store::fileVersion(database.file()) >= CapitalsForEveryLetter) {
    return;
  }
  updateCapitals(database);
  store::setFileVersion(database.file(), CapitalsForEveryLetter);
}

}  // namespace reelbase::catalogue
