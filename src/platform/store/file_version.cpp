#include "platform/store/file_version.h"

#include <sqlite3.h>

#include <string>

#include "platform/store/sqlite_connection.h"

namespace reelbase::store {

std::int64_t fileVersion(const std::filesystem::path& file) {
  sqlite::Connection connection(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
  return connection.queryInteger("PRAGMA user_version");
}

void setFileVersion(const std::filesystem::path& file, std::int64_t version) {
  sqlite::Connection connection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
  connection.execute("PRAGMA user_version = " + std::to_string(version));
}

}  // namespace reelbase::store
