#pragma once

#include "model/schema.h"
#include "platform/store/held_table.h"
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

// Movies as table 1 and Types as table 2, held by a command that keeps them across its dialogs:
// closed when the object goes, and a use after a close fails with a run-time error.
struct HeldCatalogue {
  explicit HeldCatalogue(store::Database& database)
      : movies(database, MoviesHandle, MoviesTable, movieDefinition()),
        types(database, TypesHandle, TypesTable, typeDefinition()) {}

  CatalogueTables tables() { return {movies, types}; }

  // The tables as Edit and Delete use them (Movies by title, Types by type), Movies on the
  // movie `rowid`; at the end when there is no such movie.
  CatalogueTables atMovie(std::int64_t rowid) {
    useIndex(movies, TitleIndex);
    useIndex(types, TypeIndex);
    movies.seekRowid(rowid);
    return tables();
  }

  store::HeldTable movies;
  store::HeldTable types;
};

}  // namespace reelbase::catalogue
