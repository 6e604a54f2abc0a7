#pragma once

#include "catalogue/schema.h"
#include "platform/store/table_store.h"

// The two tables every catalogue command works on, opened afresh by each command.
namespace reelbase::catalogue {

struct CatalogueTables {
  store::Table& movies;
  store::Table& types;
};

// Opens Movies as table 1 and Types as table 2.
inline CatalogueTables openCatalogue(store::Database& database) {
  store::Table& movies = openMovies(database);
  store::Table& types = openTypes(database);
  return {movies, types};
}

}  // namespace reelbase::catalogue
