#include "raw_sql.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace reelbase::catalogue::testing {

namespace {

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

int collectRow(void* rows, int count, char** values, char**) {
  std::string row;
  for (int i = 0; i < count; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "");
  static_cast<std::vector<std::string>*>(rows)->push_back(row);
  return 0;
}

}  // namespace

std::vector<std::string> querySql(const std::filesystem::path& file, std::string_view sql) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open(file.c_str(), &raw);
  std::unique_ptr<sqlite3, Closer> db(raw);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
  std::vector<std::string> rows;
  char* message = nullptr;
  std::string text(sql);
  if (sqlite3_exec(db.get(), text.c_str(), collectRow, &rows, &message) != SQLITE_OK) {
    std::string error = message ? message : "error";
    sqlite3_free(message);
    throw std::runtime_error(error + " in: " + text);
  }
  return rows;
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
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace reelbase::catalogue::testing
