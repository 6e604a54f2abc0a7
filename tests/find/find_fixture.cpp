/*
 * Builds a throwaway catalogue file for the finder tests. The constructor opens the Movies and
 * types tables and creates the indexes in REELBASE.DB inside a temporary directory. add, edit and
 * remove change rows through the program's own store and close every table afterwards, so no table
 * stays open between calls. otherProgram and addMany instead open a separate SQLite connection to
 * the same file, so the store meets those changes as made elsewhere.
 */
#include "find_fixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace reelbase::find::testing {

// Only the six columns a Film carries are set; every other MovieRow field keeps its default.
catalogue::MovieRow movieRow(const Film& film) {
  catalogue::MovieRow row;
  row.title = film.title;
  row.category = film.type;
  row.year = film.year;
  row.actor1 = film.actor1;
  row.actor2 = film.actor2;
  row.mpaaRating = film.mpaa;
  return row;
}

// dir is declared before database, so the temporary directory exists when the database path is
// formed from it.
Catalogue::Catalogue() : database(dir / "REELBASE.DB") {
  catalogue::openMovies(database);
  catalogue::openTypes(database);
  catalogue::createIndexes(database);
  database.closeAll();
}

std::int64_t Catalogue::add(const Film& film) {
  // insert returns the new row's rowid, which tests later hand to edit, remove and the Finder.
  auto rowid = catalogue::openMovies(database).insert(movieRow(film).toRow());
  database.closeAll();
  return rowid;
}

void Catalogue::edit(std::int64_t rowid, const Film& film) {
  auto& movies = catalogue::openMovies(database);
  // The table must be positioned on the row first, since update and remove work on the current
  // row.
  movies.seekRowid(rowid);
  movies.update(movieRow(film).toRow());
  database.closeAll();
}

void Catalogue::remove(std::int64_t rowid) {
  auto& movies = catalogue::openMovies(database);
  movies.seekRowid(rowid);
  movies.remove();
  database.closeAll();
}

namespace {

struct Closer {
  // A unique_ptr never calls its deleter on null, so this only ever closes a real handle.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

std::unique_ptr<sqlite3, Closer> connect(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  // sqlite3_open can hand back a handle even on failure, so it is owned before rc is checked and
  // gets closed when the throw unwinds.
  int rc = sqlite3_open(file.c_str(), &raw);
  std::unique_ptr<sqlite3, Closer> db(raw);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
  return db;
}

void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // sqlite3_exec may leave message null, hence the fallback; the text is SQLite's allocation and
    // is freed with sqlite3_free.
    std::string error = message ? message : "error";
    sqlite3_free(message);
    throw std::runtime_error(error + " in: " + sql);
  }
}

}  // namespace

void Catalogue::otherProgram(std::string_view sql) {
  // The connection lives only for this statement and closes when the temporary unique_ptr dies.
  exec(connect(database.file()).get(), std::string(sql));
}

void Catalogue::addMany(int count, const std::function<Film(int)>& film) {
  auto db = connect(database.file());
  // One transaction around all rows makes thousands of inserts a single commit.
  exec(db.get(), "BEGIN");
  sqlite3_stmt* insert = nullptr;
  // Columns beyond the six Film fields get fixed values, 0 or empty text.
  sqlite3_prepare_v2(db.get(),
                     "INSERT INTO Movies (MovieTitle, Category, Year, Actor1, Actor2, MPAARating, "
                     "Time, PersRating, Comments1, Comments2, Comments3) "
                     "VALUES (?, ?, ?, ?, ?, ?, 0, 0, '', '', '')",
                     -1, &insert, nullptr);
  for (int i = 0; i < count; ++i) {
    auto values = film(i);
    std::string_view texts[] = {values.title,  values.type,   values.year,
                                values.actor1, values.actor2, values.mpaa};
    for (int column = 0; column < 6; ++column) {
      // Each text is bound with its explicit length because string_views need not be
      // NUL-terminated; SQLITE_TRANSIENT makes SQLite copy the bytes at bind time.
      sqlite3_bind_text(insert, column + 1, texts[column].data(),
                        static_cast<int>(texts[column].size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("insert failed");
    // Reset rewinds the statement for the next row; the next pass rebinds all six parameters.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  exec(db.get(), "COMMIT");
}

}  // namespace reelbase::find::testing
