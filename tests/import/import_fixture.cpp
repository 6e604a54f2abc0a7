#include "import_fixture.h"

#include "model/catalogue_tables.h"
#include "model/movie_values.h"
#include "model/type_upkeep.h"
#include "platform/base/text.h"

namespace reelbase::importer::testing {

void createCatalogue(const std::filesystem::path& file) {
  store::Database database(file);
  catalogue::openCatalogue(database);
  catalogue::createIndexes(database);
  database.closeAll();
}

std::string joined(const catalogue::MovieTexts& texts, char separator) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += separator;
    out += texts[i];
  }
  return out;
}

catalogue::MovieTexts split(std::string_view joinedValues) {
  catalogue::MovieTexts texts;
  std::size_t field = 0;
  for (char ch : joinedValues) {
    if (ch == '|') {
      ++field;
    } else {
      texts.at(field) += ch;
    }
  }
  return texts;
}

void addMovies(store::Database& database, const std::vector<std::string>& joinedMovies) {
  std::vector<catalogue::MovieTexts> movies;
  for (const auto& movie : joinedMovies) movies.push_back(split(movie));
  addMovies(database, movies);
}

void addMovies(store::Database& database, const std::vector<catalogue::MovieTexts>& movies) {
  auto tables = catalogue::openCatalogue(database);
  database.writeTogether([&] {
    for (const auto& movie : movies) {
      auto texts = catalogue::normaliseTexts(movie);
      texts[catalogue::TypeField] =
          catalogue::keepType(tables.types, texts[catalogue::TypeField]).type;
      tables.movies.insert(catalogue::movieRowFrom(texts).toRow());
    }
  });
  database.closeAll();
}

std::vector<std::string> moviesOf(store::Database& database, char separator) {
  auto tables = catalogue::openCatalogue(database);
  catalogue::useIndex(tables.movies, catalogue::TitleIndex);
  std::vector<std::string> movies;
  for (tables.movies.moveFirst(); !tables.movies.atEnd(); tables.movies.moveNext()) {
    movies.push_back(joined(
        catalogue::textsOf(catalogue::MovieRow::fromRow(tables.movies.retrieve())), separator));
  }
  database.closeAll();
  return movies;
}

std::vector<std::string> typesOf(store::Database& database) {
  auto tables = catalogue::openCatalogue(database);
  catalogue::useIndex(tables.types, catalogue::TypeIndex);
  std::vector<std::string> types;
  for (tables.types.moveFirst(); !tables.types.atEnd(); tables.types.moveNext()) {
    types.push_back(
        platform::trimRight(catalogue::TypeRow::fromRow(tables.types.retrieve()).movieType));
  }
  database.closeAll();
  return types;
}

}  // namespace reelbase::importer::testing
