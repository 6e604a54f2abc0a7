#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// One row of Movies. Text fields hold the values as the store gives them back: padded with
// blanks to the column's width.
struct MovieRow {
  std::string category;
  std::string title;
  std::string mpaaRating;
  std::string year;
  std::int16_t time = 0;
  std::int16_t personalRating = 0;
  std::string actor1;
  std::string actor2;
  std::string comments1;
  std::string comments2;
  std::string comments3;

  store::Row toRow() const;
  static MovieRow fromRow(store::Row row);  // the row's texts are moved, not copied
};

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

// The six indexes, in the order the database creation makes them.
const std::vector<IndexDefinition>& indexDefinitions();

store::Table& openMovies(store::Database& database);
store::Table& openTypes(store::Database& database);

// Creates the six indexes in order (both tables must have been opened); those that exist stay.
void createIndexes(store::Database& database);

// Opens both tables (a missing one is created) and gives back, in one transaction, the indexes
// the file lacks: a start interrupted by a kill, or a file changed by hand, leaves a usable
// catalogue. A file that is not ours is not touched (the open raises the error). The loans'
// table and its indexes, when missing, are added in one further transaction.
void completeCatalogue(store::Database& database);

// Makes the index current unless it is current already (which would move to the first row).
void useIndex(store::Table& table, std::string_view name);

}  // namespace reelbase::catalogue
