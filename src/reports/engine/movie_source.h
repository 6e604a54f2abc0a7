#pragma once

#include <string>

#include "model/schema.h"
#include "platform/store/table_store.h"

// The movies a list prints, read one at a time: no movie is kept once it has been printed.
namespace reelbase::reports {

class MovieSource {
 public:
  virtual ~MovieSource() = default;
  // The next movie into `movie`; false when there is none.
  virtual bool next(catalogue::MovieRow& movie) = 0;
};

// The rows of a table from its current row on, in the order of its current index.
class TableMovies : public MovieSource {
 public:
  explicit TableMovies(store::Table& table) : table_(table) {}
  bool next(catalogue::MovieRow& movie) override;

 private:
  store::Table& table_;
};

// The movies of one type, from a source positioned on the first of them: the source ends at the
// first movie of another type (types compared as the table's index compares them, trailing
// blanks aside).
class MoviesOfType : public MovieSource {
 public:
  MoviesOfType(MovieSource& source, std::string type);
  bool next(catalogue::MovieRow& movie) override;

 private:
  MovieSource& source_;
  std::string type_;
  bool done_ = false;
};

}  // namespace reelbase::reports
