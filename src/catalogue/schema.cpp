/*
 * Describes the Movies and Types tables, converts MovieRow and TypeRow to and from the store's
 * generic rows by position, and opens the tables and creates their indexes. The column order in
 * movieDefinition, with category first and title second, is the order toRow writes and fromRow
 * reads, so all three must change together. completeCatalogue opens both tables and then creates
 * indexes, in one writeTogether, only when at least one of the six is missing.
 */
#include "catalogue/schema.h"

#include "platform/base/text.h"

namespace reelbase::catalogue {

namespace {

using store::Column;
using store::ColumnType;

Column text(const char* name, int width) {
  return {name, ColumnType::Text, width};
}
Column integer(const char* name) {
  return {name, ColumnType::Integer, 0};
}

// Moves the string out of the row and throws when the cell holds an integer or i is out of range.
std::string&& textAt(store::Row& row, std::size_t i) {
  return std::move(std::get<std::string>(row.at(i)));
}

// std::get throws when the cell does not hold an int16_t.
std::int16_t integerAt(const store::Row& row, std::size_t i) {
  return std::get<std::int16_t>(row.at(i));
}

}  // namespace

const store::RowDefinition& movieDefinition() {
  // Built once, on the first call, and shared by every later caller.
  static const store::RowDefinition definition = {
      text("CATEGORY", 10),  text("MOVIETITLE", 40), text("MPAARATING", 5), text("YEAR", 4),
      integer("TIME"),       integer("PERSRATING"),  text("ACTOR1", 20),    text("ACTOR2", 20),
      text("COMMENTS1", 73), text("COMMENTS2", 73),  text("COMMENTS3", 73),
  };
  return definition;
}

const store::RowDefinition& typeDefinition() {
  static const store::RowDefinition definition = {text("MOVIETYPE", 10)};
  return definition;
}

store::Row MovieRow::toRow() const {
  return {category, title,  mpaaRating, year,      time,     personalRating,
          actor1,   actor2, comments1,  comments2, comments3};
}

MovieRow MovieRow::fromRow(store::Row row) {
  // Brace initialisation follows MovieRow's member order, which matches the column positions 0 to
  // 10.
  return {textAt(row, 0),    textAt(row, 1),    textAt(row, 2), textAt(row, 3),
          integerAt(row, 4), integerAt(row, 5), textAt(row, 6), textAt(row, 7),
          textAt(row, 8),    textAt(row, 9),    textAt(row, 10)};
}

store::Row TypeRow::toRow() const {
  return {movieType};
}

TypeRow TypeRow::fromRow(store::Row row) {
  return {textAt(row, 0)};
}

const std::vector<IndexDefinition>& indexDefinitions() {
  // TypeIndex is the only unique index, so each type can appear in Types only once; ShowIndex
  // orders movies by category and then by title.
  static const std::vector<IndexDefinition> indexes = {
      {TitleIndex, MoviesTable, false, {"MovieTitle"}},
      {CategoryIndex, MoviesTable, false, {"Category"}},
      {RatingIndex, MoviesTable, false, {"MPAARating"}},
      {ActorIndex, MoviesTable, false, {"Actor1", "Actor2"}},
      {ShowIndex, MoviesTable, false, {"Category", "MovieTitle"}},
      {TypeIndex, TypesTable, true, {"MovieType"}},
  };
  return indexes;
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
  // The check stops at the first missing index, and createIndexes leaves existing ones alone, so a
  // partial set is completed.
  for (const auto& index : indexDefinitions()) complete = complete && database.hasIndex(index.name);
  if (!complete) database.writeTogether([&] { createIndexes(database); });
}

void useIndex(store::Table& table, std::string_view name) {
  // Names are compared in ASCII capitals, so "typeindex" and "TypeIndex" count as the same and the
  // row position is not lost.
  if (platform::upperAscii(table.currentIndex()) != platform::upperAscii(name)) {
    table.setIndex(name);
  }
}

}  // namespace reelbase::catalogue
