/*
 * Writes small movie catalogues into a database file through the same store and catalogue calls as
 * the program, for the statistics tests. `writeCatalogue` opens the movie and type tables, builds
 * the indexes, inserts every film in one `writeTogether` call and then closes the tables. `shelf`
 * is the fixed catalogue whose rows the expected aggregates are worked out from by hand, so
 * changing any row changes those expected results.
 */
#include "stats/stats_fixture.h"

namespace reelbase::stats::testing {

void writeCatalogue(const std::filesystem::path& file, const std::vector<Film>& films) {
  store::Database database(file, store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  catalogue::openTypes(database);
  catalogue::createIndexes(database);
  // All rows are inserted inside this one call rather than one call per row.
  database.writeTogether([&] {
    for (const auto& film : films) {
      // Only the film's eight fields are filled; the last three row fields stay empty strings.
      catalogue::MovieRow row{film.type,   film.title,    film.mpaa,       film.year, film.minutes,
                              film.rating, film.starring, film.coStarring, "",        "",
                              ""};
      movies.insert(row.toRow());
    }
  });
  database.closeAll();
}

Film titleOnly(std::string title) {
  Film film;
  film.title = std::move(title);
  return film;
}

const std::vector<Film>& shelf() {
  // The rows cover edge cases: one row whose fields are blank apart from its title, a zero rating,
  // an empty mpaa, zero minutes, and the same name as both star and co-star. The vector is built
  // once, on the first call.
  static const std::vector<Film> films = {
      {"ACTION", "HEAT", "R", "1995", 170, 8, "Al Pacino", "Robert De Niro"},
      {"CRIME", "SCARFACE", "R", "1983", 170, 9, "Al Pacino", ""},
      {"HORROR", "ALIEN", "R", "1979", 117, 9, "Sigourney Weaver", "Tom Skerritt"},
      {"COMEDY", "AIRPLANE!", "PG", "1980", 88, 7, "Robert Hays", "Julie Hagerty"},
      {"CRIME", "GOODFELLAS", "R", "1990", 146, 0, "Robert De Niro", "Ray Liotta"},
      {"", "UNTITLED", "", "", 0, 0, "", ""},
      {"CRIME", "THE IRISHMAN", "", "2019", 209, 8, "Robert De Niro", "Al Pacino"},
      {"DRAMA", "SAME TWICE", "PG", "1999", 0, 3, "Zed", "Zed"},
  };
  return films;
}

}  // namespace reelbase::stats::testing
