/*
 * Builds the store's view of the catalogue from the fields' table: the row definitions, the
 * conversion of MovieRow and TypeRow to and from store rows, the index list, and the opening and
 * completing of a catalogue. Columns are placed by storePosition, so a stored row follows the
 * table's column order rather than the form's order. completeCatalogue works in a set order: it
 * opens both tables, creates any missing indexes in one transaction, closes the tables, and only
 * then runs the capitals update and the loans' completion.
 */
#include "model/schema.h"

#include "model/capitals_update.h"
#include "model/movie_fields.h"
#include "platform/base/text.h"
#include "platform/store/loan_book.h"

namespace reelbase::catalogue {

namespace {

using store::Column;
using store::ColumnType;

Column text(std::string_view name, int width) {
  return {std::string(name), ColumnType::Text, width};
}
Column integer(std::string_view name) {
  return {std::string(name), ColumnType::Integer, 0};
}

// Hands back an rvalue reference into the row, so the caller moves the text out; the row must
// outlive that move. A column that holds no string makes std::get throw, and a position past the
// end makes at throw.
std::string&& textAt(store::Row& row, std::size_t i) {
  return std::move(std::get<std::string>(row.at(i)));
}

std::int16_t integerAt(const store::Row& row, std::size_t i) {
  return std::get<std::int16_t>(row.at(i));
}

}  // namespace

// The columns in their stored order, each as the fields' table describes it.
const store::RowDefinition& movieDefinition() {
  // Built once, on the first call, by the lambda. The eleven storePositions 0 to 10 each occur
  // once in the table, so every slot gets a column.
  static const store::RowDefinition definition = [] {
    store::RowDefinition columns(MovieFields.size());
    for (const auto& field : MovieFields) {
      columns[field.storePosition] =
          field.text ? text(field.column, static_cast<int>(field.width)) : integer(field.column);
    }
    return columns;
  }();
  return definition;
}

const store::RowDefinition& typeDefinition() {
  // The type column takes TypeField's width of 10, so a Types value and a movie's category have
  // the same width.
  static const store::RowDefinition definition = {
      text("MOVIETYPE", static_cast<int>(specOf(TypeField).width))};
  return definition;
}

store::Row MovieRow::toRow() const {
  store::Row row(MovieFields.size());
  // For example, the title is field 0 on the form but lands at position 1 of the row, and the
  // category at position 0.
  for (const auto& field : MovieFields) {
    if (field.text) {
      row[field.storePosition] = this->*field.text;
    } else {
      row[field.storePosition] = this->*field.number;
    }
  }
  return row;
}

// The row is taken by value so that textAt can move its texts into the movie.
MovieRow MovieRow::fromRow(store::Row row) {
  MovieRow movie;
  for (const auto& field : MovieFields) {
    if (field.text) {
      movie.*field.text = textAt(row, field.storePosition);
    } else {
      movie.*field.number = integerAt(row, field.storePosition);
    }
  }
  return movie;
}

store::Row TypeRow::toRow() const {
  return {movieType};
}

TypeRow TypeRow::fromRow(store::Row row) {
  return {textAt(row, 0)};
}

const std::vector<IndexDefinition>& indexDefinitions() {
  static const std::vector<IndexDefinition> indexes = {
      {TitleIndex, MoviesTable, false, {"MovieTitle"}},
      {CategoryIndex, MoviesTable, false, {"Category"}},
      {RatingIndex, MoviesTable, false, {"MPAARating"}},
      {ActorIndex, MoviesTable, false, {"Actor1", "Actor2"}},
      {ShowIndex, MoviesTable, false, {"Category", "MovieTitle"}},
      {TypeIndex, TypesTable, true, {"MovieType"}},
      {CoStarIndex, MoviesTable, false, {"Actor2"}},
  };
  return indexes;
}

std::vector<std::string> indexColumns(std::string_view index) {
  // Names must match exactly, case included; an unknown name gives an empty column list.
  for (const auto& definition : indexDefinitions()) {
    if (definition.name == index) return definition.columns;
  }
  return {};
}

store::Table& openMovies(store::Database& database) {
  return database.open(MoviesHandle, MoviesTable, movieDefinition());
}

store::Table& openTypes(store::Database& database) {
  return database.open(TypesHandle, TypesTable, typeDefinition());
}

void createIndexes(store::Database& database) {
  for (const auto& index : indexDefinitions()) {
    database.createIndex(index.name, index.table, index.unique, index.columns);
  }
}

void completeCatalogue(store::Database& database) {
  openMovies(database);
  openTypes(database);
  bool complete = true;
  // The && stops asking hasIndex once one index is missing. The transaction is entered only then,
  // and createIndexes leaves the existing indexes in place.
  for (const auto& index : indexDefinitions()) complete = complete && database.hasIndex(index.name);
  if (!complete) database.writeTogether([&] { createIndexes(database); });
  // Both handles are closed here, before the capitals update starts.
  database.close(MoviesHandle);
  database.close(TypesHandle);
  updateCapitalsOnce(database);
  // A catalogue of an earlier version gains the loans' table here, in a transaction of its own.
  store::LoanBook(database).complete();
}

void useIndex(store::Table& table, std::string_view name) {
  // A current index whose name differs only in ASCII case counts as current, so setIndex, which
  // moves to the first row, is not called for it.
  if (platform::upperAscii(table.currentIndex()) != platform::upperAscii(name)) {
    table.setIndex(name);
  }
}

}  // namespace reelbase::catalogue
