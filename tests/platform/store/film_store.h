#pragma once

#include <string>
#include <vector>

#include "platform/store/table_store.h"
#include "support/temp_dir.h"

// A small table of films in a temporary REELBASE.DB, with the kinds of index the catalogue uses:
// one text column, two text columns, and a unique index on a second table.
namespace reelbase::testing {

const store::RowDefinition& filmDefinition();  // CATEGORY 10, MOVIETITLE 40, ID int, ACTOR 20
const store::RowDefinition& kindDefinition();  // KIND 10

store::Row film(const std::string& category, const std::string& title, int id,
                const std::string& actor = "");
int idOf(const store::Row& row);

class FilmStore {
 public:
  FilmStore();

  store::Table& films() { return database.table(1); }
  store::Table& kinds() { return database.table(2); }
  std::filesystem::path file() const { return dir / "REELBASE.DB"; }

  // Ids of the rows from the current one on, moving next until the end.
  std::vector<int> idsForward();
  // Ids of the rows from the current one back, moving previous until the beginning.
  std::vector<int> idsBackward();

  TempDir dir;
  store::Database database;
};

}  // namespace reelbase::testing
