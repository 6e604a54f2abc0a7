#pragma once

#include <cstdint>
#include <string>

#include "platform/store/table_store.h"

namespace reelbase::catalogue {

// One row of Movies, its values in the store's column order. Text values hold what the store
// gives back: padded with blanks to the column's width. The fields' table (movie_fields.h) says
// which value is which.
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

  bool operator==(const MovieRow&) const = default;

  store::Row toRow() const;
  static MovieRow fromRow(store::Row row);  // the row's texts are moved, not copied
};

}  // namespace reelbase::catalogue
