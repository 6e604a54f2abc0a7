/*
 * Keeps online identifiers in a side table, keyed by the movie's rowid written as text, with the
 * trimmed title stored beside it. openSourceIds opens the table once under its handle and reuses
 * it afterwards. seekMovie switches to the unique index before each seek. readSourceIds gives
 * nothing until completeSourceIds has made the index, and writeSourceIds updates a found row or
 * inserts a new one.
 */
#include "model/source_ids.h"

#include "platform/base/text.h"

namespace reelbase::catalogue {

namespace {

// A 64-bit rowid in decimal, a minus sign included, takes at most 20 characters.
constexpr int RowidWidth = 20;
constexpr int TitleWidth = 40;

// The table stays open under its handle between calls (a fill reads it once a movie).
store::Table& openSourceIds(store::Database& database) {
  if (database.isOpen(SourceIdsHandle)) return database.table(SourceIdsHandle);
  return database.open(SourceIdsHandle, SourceIdsTable, sourceIdsDefinition());
}

std::string text(const store::Row& row, std::size_t i) {
  return platform::trimRight(std::get<std::string>(row.at(i)));
}

std::string titleKey(std::string_view title) {
  // A title padded with blanks from Movies and a typed one both reduce to the same key: "ALIEN"
  // followed by 35 blanks becomes "ALIEN".
  return platform::trimRight(platform::cutToCells(title, TitleWidth));
}

// Positions on the movie's row; false when it has none.
bool seekMovie(store::Table& table, std::int64_t movieRowid) {
  if (platform::upperAscii(table.currentIndex()) != platform::upperAscii(SourceIdsIndex))
    table.setIndex(SourceIdsIndex);
  // The rowid is sought as decimal text, so 42 seeks "42". The index is unique, so at most one row
  // matches.
  table.seekEqual({std::to_string(movieRowid)});
  return !table.atEnd();
}

}  // namespace

const store::RowDefinition& sourceIdsDefinition() {
  static const store::RowDefinition definition = {
      {"MOVIEROW", store::ColumnType::Text, RowidWidth},
      {"MOVIETITLE", store::ColumnType::Text, TitleWidth},
      {"TMDBID", store::ColumnType::Text, 12},
      {"IMDBID", store::ColumnType::Text, 12},
      {"WIKIDATAID", store::ColumnType::Text, 12},
  };
  return definition;
}

bool hasSourceIds(store::Database& database) {
  return database.hasIndex(SourceIdsIndex);
}

void completeSourceIds(store::Database& database) {
  // A file that is read-only, or one that already has the index, is left untouched; otherwise the
  // table and its index are made in one transaction.
  if (hasSourceIds(database) || !database.canChange()) return;
  database.writeTogether([&] {
    openSourceIds(database);
    database.createIndex(SourceIdsIndex, SourceIdsTable, true, {"MovieRow"});
  });
  database.close(SourceIdsHandle);
}

std::optional<SourceIds> readSourceIds(store::Database& database, std::int64_t movieRowid,
                                       std::string_view title) {
  if (!hasSourceIds(database)) return std::nullopt;
  store::Table& table = openSourceIds(database);
  if (!seekMovie(table, movieRowid)) return std::nullopt;
  store::Row row = table.retrieve();
  // A title that differs means the rowid now names another movie, so the stored identifiers are
  // not used.
  if (text(row, 1) != titleKey(title)) return std::nullopt;  // the rowid names another movie now
  return SourceIds{text(row, 2), text(row, 3), text(row, 4)};
}

void writeSourceIds(store::Database& database, std::int64_t movieRowid, std::string_view title,
                    const SourceIds& ids) {
  store::Table& table = openSourceIds(database);
  store::Row row = {std::to_string(movieRowid), titleKey(title), ids.tmdb, ids.imdb, ids.wikidata};
  // An update replaces the whole row, title included, so a reused rowid takes the new movie's
  // title along with its identifiers.
  if (seekMovie(table, movieRowid)) {
    table.update(row);
  } else {
    table.insert(row);
  }
}

}  // namespace reelbase::catalogue
