#pragma once

#include <string>
#include <vector>

// Where the find reads a movie: the table, the columns a search looks at and a result line
// shows, and Look's order (its index and key columns). The names are those of the catalogue's
// schema; a test holds the two together.
namespace reelbase::find {

struct MovieColumns {
  std::string table = "Movies";
  std::string title = "MovieTitle";
  std::string type = "Category";
  std::string year = "Year";
  std::string mpaaRating = "MPAARating";
  std::string actor1 = "Actor1";
  std::string actor2 = "Actor2";
  std::string lookIndex = "ShowIndex";
  std::vector<std::string> lookKeys = {"Category", "MovieTitle"};
};

}  // namespace reelbase::find
