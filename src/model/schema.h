#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/movie_row.h"
#include "platform/store/table_store.h"

// The catalogue database REELBASE.DB: the tables Movies and Types, their rows and the six
// indexes the commands navigate by.
namespace reelbase::catalogue {

// Every command opens the two tables under these handles.
inline constexpr int MoviesHandle = 1;
inline constexpr int TypesHandle = 2;

inline constexpr std::string_view MoviesTable = "Movies";
inline constexpr std::string_view TypesTable = "Types";

inline constexpr std::string_view TitleIndex = "TitleIndex";
inline constexpr std::string_view CategoryIndex = "CategoryIndex";
inline constexpr std::string_view RatingIndex = "Mrating";
inline constexpr std::string_view ActorIndex = "ActorIndex";
inline constexpr std::string_view ShowIndex = "ShowIndex";
inline constexpr std::string_view TypeIndex = "TypeIndex";
// Co-Starring in order, for counting the actors (ActorIndex leads with Starring) without
// holding every name.
inline constexpr std::string_view CoStarIndex = "CoStarIndex";

// One row of Types.
struct TypeRow {
  std::string movieType;

  store::Row toRow() const;
  static TypeRow fromRow(store::Row row);
};

const store::RowDefinition& movieDefinition();
const store::RowDefinition& typeDefinition();

struct IndexDefinition {
  std::string_view name;
  std::string_view table;
  bool unique = false;
  std::vector<std::string> columns;  // named in mixed case; the store ignores the case
};

// The indexes, in the order the database creation makes them: the six the commands navigate
// by, then those the statistics count over.
const std::vector<IndexDefinition>& indexDefinitions();
// The key columns of one of them.
std::vector<std::string> indexColumns(std::string_view index);

store::Table& openMovies(store::Database& database);
store::Table& openTypes(store::Database& database);

// Creates the indexes in order (both tables must have been opened); those that exist stay.
void createIndexes(store::Database& database);

// Opens both tables (a missing one is created) and gives back, in one transaction, the indexes
// the file lacks: a start interrupted by a kill, or a file changed by hand, leaves a usable
// catalogue. A file that is not ours is not touched (the open raises the error). Then, where
// the file may be changed and has not had it yet, brings its capitals up to date
// (updateCapitalsOnce). Both tables are left closed. The loans' table and its indexes, when
// missing, are added in one further transaction.
void completeCatalogue(store::Database& database);

// Makes the index current unless it is current already (which would move to the first row).
void useIndex(store::Table& table, std::string_view name);

}  // namespace reelbase::catalogue
