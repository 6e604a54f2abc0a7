/*
 * Gives the tests their own SQLite connection: querySql reads rows, and HeldLock keeps a
 * transaction open on the file until it is released.
 */
#include "raw_sql.h"

#include <sqlite3.h>

#include <stdexcept>

#include "support/sqlite_dump.h"

namespace reelbase::catalogue::testing {

std::vector<std::string> querySql(const std::filesystem::path& file, std::string_view sql) {
  return reelbase::testing::sqlRows(file, sql);
}

HeldLock::HeldLock(const std::filesystem::path& file, const char* begin) {
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK ||
      sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error("cannot lock " + file.string());
  }
}

HeldLock::~HeldLock() {
  release();
}

void HeldLock::release() {
  if (!db_) return;
  // Rolling back ends the held transaction before the connection closes. Clearing db_ makes a
  // second release, or the destructor after release(), do nothing.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace reelbase::catalogue::testing
