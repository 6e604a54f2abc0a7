#pragma once

#include <string>
#include <vector>

#include "model/movie_fields.h"
#include "model/schema.h"

// Where the find reads a movie: the table, the columns a search looks at and a result line
// shows, and Look's order (its index and key columns), all as the catalogue's model names them.
namespace reelbase::find {

inline std::string columnOf(catalogue::MovieField field) {
  return std::string(catalogue::specOf(field).column);
}

struct MovieColumns {
  std::string table{catalogue::MoviesTable};
  std::string title = columnOf(catalogue::TitleField);
  std::string type = columnOf(catalogue::TypeField);
  std::string year = columnOf(catalogue::YearField);
  std::string mpaaRating = columnOf(catalogue::MpaaField);
  std::string actor1 = columnOf(catalogue::StarringField);
  std::string actor2 = columnOf(catalogue::CoStarringField);
  std::string lookIndex{catalogue::ShowIndex};
  std::vector<std::string> lookKeys = catalogue::indexColumns(catalogue::ShowIndex);
};

}  // namespace reelbase::find
