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

}  // namespace reelbase::catalogue::testing
