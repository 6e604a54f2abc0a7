#include "raw_sqlite.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace reelbase::testing {

namespace {

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

Handle openFile(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(file.c_str(), &db);
  Handle handle(db);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
  // The store's page check may still be reading the file on its own thread; another program
  // waits for it as the sqlite3 shell with a time-out would.
  sqlite3_busy_timeout(db, 5000);
  return handle;
}

int collectRow(void* rows, int count, char** values, char**) {
  std::string row;
  for (int i = 0; i < count; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "");
  static_cast<std::vector<std::string>*>(rows)->push_back(row);
  return 0;
}

}  // namespace

void executeSql(const std::filesystem::path& file, std::string_view sql) {
  queryRows(file, sql);
}

std::vector<std::string> queryRows(const std::filesystem::path& file, std::string_view sql) {
  auto db = openFile(file);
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

}  // namespace reelbase::testing
