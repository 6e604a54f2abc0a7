#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/schema.h"
#include "platform/store/table_store.h"
#include "support/temp_dir.h"

// A real catalogue file with the schema and indexes the program makes, filled through the store.
namespace reelbase::find::testing {

struct Film {
  std::string_view title;
  std::string_view type;
  std::string_view year = "";
  std::string_view actor1 = "";
  std::string_view actor2 = "";
  std::string_view mpaa = "";
};

catalogue::MovieRow movieRow(const Film& film);

class Catalogue {
 public:
  Catalogue();
  std::int64_t add(const Film& film);  // returns the rowid
  void edit(std::int64_t rowid, const Film& film);
  void remove(std::int64_t rowid);
  // Another program's change: SQL run on a connection of its own (many rows in one go).
  void otherProgram(std::string_view sql);
  // Adds `count` movies in one transaction of another connection; `film(i)` gives movie i.
  void addMany(int count, const std::function<Film(int)>& film);

  reelbase::testing::TempDir dir;
  store::Database database;
};

}  // namespace reelbase::find::testing
