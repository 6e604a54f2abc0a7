/*
 * Provides the film and kind row layouts shared by the store tests, a builder for film rows and
 * FilmStore. FilmStore opens a temporary database with Films as table 1 and Kinds as table 2, and
 * indexes on one column, two columns and a unique column. Its helpers collect ids by walking the
 * current order from wherever the cursor stands.
 */
#include "film_store.h"

namespace reelbase::testing {

using store::Column;
using store::ColumnType;

const store::RowDefinition& filmDefinition() {
  // Being a function-local static, the definition is built once and the returned reference stays
  // valid for every test.
  static const store::RowDefinition definition = {
      {"CATEGORY", ColumnType::Text, 10},
      {"MOVIETITLE", ColumnType::Text, 40},
      {"ID", ColumnType::Integer, 0},
      {"ACTOR", ColumnType::Text, 20},
  };
  return definition;
}

const store::RowDefinition& kindDefinition() {
  static const store::RowDefinition definition = {{"KIND", ColumnType::Text, 10}};
  return definition;
}

store::Row film(const std::string& category, const std::string& title, int id,
                const std::string& actor) {
  // Ids outside the 16-bit range do not survive this conversion, so callers keep them small.
  return {category, title, static_cast<std::int16_t>(id), actor};
}

int idOf(const store::Row& row) {
  // std::get throws if column 2 holds anything other than a 16-bit integer.
  return std::get<std::int16_t>(row.at(2));
}

// Navigation tests do not test durability: commits need not wait for the disk.
FilmStore::FilmStore() : database(dir / "REELBASE.DB", store::Sync::Off) {
  database.open(1, "Films", filmDefinition());
  database.open(2, "Kinds", kindDefinition());
  database.createIndex("TitleIndex", "Films", false, {"MovieTitle"});
  database.createIndex("CategoryIndex", "Films", false, {"Category"});
  database.createIndex("ShowIndex", "Films", false, {"Category", "MovieTitle"});
  database.createIndex("KindIndex", "Kinds", true, {"Kind"});
}

std::vector<int> FilmStore::idsForward() {
  std::vector<int> ids;
  // The walk starts at the current row, not the first, and leaves the table past its end.
  for (; !films().atEnd(); films().moveNext()) ids.push_back(idOf(films().retrieve()));
  return ids;
}

std::vector<int> FilmStore::idsBackward() {
  std::vector<int> ids;
  // This walk leaves the table before its beginning.
  for (; !films().atBeginning(); films().movePrevious()) ids.push_back(idOf(films().retrieve()));
  return ids;
}

}  // namespace reelbase::testing
