/*
 * Two movie sources are provided. TableMovies reads table rows from the current position onward,
 * and MoviesOfType wraps another source and stops at the first movie whose type differs.
 */
#include "reports/engine/movie_source.h"

#include "platform/base/text.h"

namespace reelbase::reports {

bool TableMovies::next(catalogue::MovieRow& movie) {
  if (table_.atEnd()) return false;
  // The row is read before the table moves on, so the first call returns the row the table sits
  // on.
  movie = catalogue::MovieRow::fromRow(table_.retrieve());
  table_.moveNext();
  return true;
}

MoviesOfType::MoviesOfType(MovieSource& source, std::string type)
    : source_(source), type_(platform::trimRight(type)) {}

bool MoviesOfType::next(catalogue::MovieRow& movie) {
  if (done_ || !source_.next(movie)) return false;
  // The first movie of another type is used up from the source and never returned; `done_` stops
  // any further reads.
  if (platform::trimRight(movie.category) != type_) done_ = true;
  return !done_;
}

}  // namespace reelbase::reports
