/*
 * Holds one SQLite connection for its lifetime: opened in the constructor, closed in the
 * destructor, never copied. exec runs statements that return no rows; prepare returns a statement
 * that the caller steps and finalizes. Both throw std::runtime_error carrying the SQL text.
 */
#pragma once

// Plain SQLite, for generating the benchmarks' catalogues and for their hand-written baselines.
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace reelbase::bench {

struct Sqlite {
  explicit Sqlite(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open");
  }
  ~Sqlite() { sqlite3_close_v2(db); }
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  void exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      std::string error = message ? message : "?";
      sqlite3_free(message);
      throw std::runtime_error(error + ": " + sql);
    }
  }
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be kept and stepped many
    // times, as the benchmarks' row queries are.
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
      throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + sql);
    }
    return stmt;
  }

  sqlite3* db = nullptr;
};

}  // namespace reelbase::bench
