/*
 * Reads and writes a catalogue file through plain SQLite, opening a fresh connection for each call
 * and closing it on return, so calls share no state. Every result row is collected as text through
 * the exec callback, and the dump and integrity check are built from these rows.
 */
#include "support/sqlite_dump.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace reelbase::testing {

namespace {

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// Called once per result row; a NULL column becomes empty text, so NULL and '' look alike.
// Returning 0 lets exec go on.
int collectRow(void* rows, int count, char** values, char**) {
  std::string row;
  for (int i = 0; i < count; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "");
  static_cast<std::vector<std::string>*>(rows)->push_back(row);
  return 0;
}

}  // namespace

std::vector<std::string> sqlRows(const std::filesystem::path& file, std::string_view sql) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The handle is owned before rc is checked, because SQLite usually returns a handle even when
  // opening fails, and it still needs closing.
  std::unique_ptr<sqlite3, Closer> db(raw);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
  // The store's page check may still be reading the file on its own thread; another program
  // waits for it as the sqlite3 shell with a time-out would.
  sqlite3_busy_timeout(db.get(), 5000);
  std::vector<std::string> rows;
  char* message = nullptr;
  std::string text(sql);
  // A failing statement throws with SQLite's message and the SQL text; the message is freed before
  // the throw.
  if (sqlite3_exec(db.get(), text.c_str(), collectRow, &rows, &message) != SQLITE_OK) {
    std::string error = message ? message : "error";
    sqlite3_free(message);
    throw std::runtime_error(error + " in: " + text);
  }
  return rows;
}

void sqlExecute(const std::filesystem::path& file, std::string_view sql) {
  sqlRows(file, sql);
}

std::string dumpDatabase(const std::filesystem::path& file) {
  std::string out;
  // The table names are fetched first, then the schema lines of tables and indexes alike, then
  // each table's rows in rowid order, so two dumps of the same content line up.
  auto tables = sqlRows(file, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
  for (const auto& line :
       sqlRows(file, "SELECT type, name, sql FROM sqlite_schema ORDER BY name")) {
    out += line + "\n";
  }
  for (const auto& table : tables) {
    out += "-- " + table + "\n";
    for (const auto& row : sqlRows(file, "SELECT * FROM \"" + table + "\" ORDER BY rowid")) {
      out += row + "\n";
    }
  }
  return out;
}

std::string integrityOf(const std::filesystem::path& file) {
  std::string out;
  // Lines are joined with nothing between them, so a whole file gives just "ok".
  for (const auto& line : sqlRows(file, "PRAGMA integrity_check")) out += line;
  return out;
}

}  // namespace reelbase::testing
