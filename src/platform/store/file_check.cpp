/*
 * Decides whether a database file belongs to this program. inspectFile screens the file by size,
 * readability and header, then reads it through a read-only connection. checkContents compares the
 * application id and walks the schema through checkObjects, which checks the columns and indexes
 * of each user table. checkTable compares one table with a row definition. Every rejection goes
 * through notOurs, which fails the connection with SQLITE_NOTADB and the cause.
 */
#include "platform/store/file_check.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <cerrno>
#include <fstream>

#include "platform/base/runtime_error.h"
#include "platform/files/file_errors.h"
#include "platform/files/unique_fd.h"
#include "platform/store/schema_info.h"

namespace reelbase::store::check {

namespace {

using platform::RuntimeError;
namespace err = platform::error;

// Callers carry on after it as though the check had passed, so it must not return; the attribute
// holds it to that.
[[noreturn]] void notOurs(const sqlite::Connection& connection, const std::string& cause) {
  connection.fail(SQLITE_NOTADB, cause);
}

void checkPages(sqlite::Connection& connection) {
  // The limit of 1 stops at the first problem, so the result is either ok or a single message.
  auto result = connection.queryText("PRAGMA quick_check(1)");
  if (result != "ok") notOurs(connection, "damaged: " + result);
}

void checkColumns(sqlite::Connection& connection, const std::string& table) {
  for (const auto& info : schema::tableColumns(connection, table)) {
    auto column = schema::columnOf(info.name, info.declaredType);
    // Each column must map to a known column type and be NOT NULL, neither a primary key nor
    // hidden; this test also keeps column from being empty when it is used below.
    if (!column || info.primaryKey || info.hidden || !info.notNull) {
      notOurs(connection, "table " + table + " has a column " + info.name + " of another kind");
    }
    const char* collation = nullptr;
    sqlite3_table_column_metadata(connection.handle(), "main", table.c_str(), info.name.c_str(),
                                  nullptr, &collation, nullptr, nullptr, nullptr);
    // Text columns must compare with RTRIM, so values that differ only in trailing blanks are
    // equal; all other columns use BINARY.
    const char* expected = column->type == ColumnType::Text ? "RTRIM" : "BINARY";
    if (!collation || !schema::sameName(collation, expected)) {
      notOurs(connection, "table " + table + " compares " + info.name + " otherwise");
    }
  }
}

void checkIndexes(sqlite::Connection& connection, const std::string& table) {
  sqlite::Statement indexes(connection, "SELECT name, origin, partial FROM pragma_index_list(?1)");
  indexes.bindText(1, table);
  sqlite::StatementUse use(indexes);
  while (indexes.step()) {
    std::string name(indexes.columnText(0));
    // Only non-partial indexes made by CREATE INDEX (origin c) pass; indexes made for UNIQUE or
    // PRIMARY KEY constraints are rejected.
    if (indexes.columnText(1) != "c" || indexes.columnInteger(2) != 0) {
      notOurs(connection, "table " + table + " has an index " + name + " of another kind");
    }
  }
}

// Every object must be a table of this store's kind or a plain index on one.
void checkObjects(sqlite::Connection& connection) {
  sqlite::Statement objects(connection, "SELECT type, name, sql FROM sqlite_schema");
  std::vector<std::string> tables;
  {
    sqlite::StatementUse use(objects);
    while (objects.step()) {
      std::string type(objects.columnText(0));
      std::string name(objects.columnText(1));
      if (type == "index") continue;  // checked with its table
      if (type != "table") notOurs(connection, "it holds the " + type + " " + name);
      if (name.starts_with("sqlite_")) continue;  // SQLite's own (statistics, sequences)
      // Rejects tables made another way, such as CREATE VIRTUAL TABLE, which also have the type
      // table.
      if (!objects.columnText(2).starts_with("CREATE TABLE")) {
        notOurs(connection, "table " + name + " is of another kind");
      }
      tables.push_back(name);
    }
  }
  for (const auto& table : tables) {
    checkColumns(connection, table);
    checkIndexes(connection, table);
  }
}

}  // namespace

bool hasSqliteHeader(const std::filesystem::path& file) {
  // The 16-byte header including its final zero byte; the explicit length keeps that zero in the
  // view.
  static constexpr std::string_view magic{"SQLite format 3\0", 16};
  std::ifstream in(file, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  return in && std::string_view(header, sizeof header) == magic;
}

bool checkContents(sqlite::Connection& connection, bool thorough) {
  auto objects = connection.queryInteger("SELECT count(*) FROM sqlite_schema");
  auto id = connection.queryInteger("PRAGMA application_id");
  // A file with no objects and no application id is a blank SQLite file, so it is reported as
  // empty, not rejected.
  if (objects == 0 && id == 0) return false;
  if (id != ApplicationId) notOurs(connection, "it was made by another program");
  if (thorough) checkPages(connection);
  checkObjects(connection);
  return true;
}

FileState inspectFile(const std::filesystem::path& file, bool thorough) {
  std::error_code error;
  auto size = std::filesystem::file_size(file, error);
  if (error || size == 0) return FileState::New;
  // A file that may not be read is told as such, not judged by the bytes that could not be read.
  if (platform::UniqueFd probe(::open(file.c_str(), O_RDONLY | O_CLOEXEC)); !probe.valid()) {
    platform::throwFileError(errno, file, file.filename().string());
  }
  if (!hasSqliteHeader(file)) {
    throw RuntimeError(err::DatabaseNotOurs, file.filename().string(),
                       "it is not an SQLite database");
  }
  sqlite::Connection connection(file, SQLITE_OPEN_READONLY);
  int rc = sqlite3_exec(connection.handle(), "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                        nullptr);
  // A hot journal cannot be rolled back through a read-only connection, so this state is returned
  // for the caller to recover.
  if (rc == SQLITE_READONLY_ROLLBACK) return FileState::NeedsRecovery;
  if (rc != SQLITE_OK) connection.fail(rc);
  return checkContents(connection, thorough) ? FileState::Ours : FileState::New;
}

bool checkTable(sqlite::Connection& connection, std::string_view table,
                const RowDefinition& definition) {
  auto name = schema::tableName(connection, table);
  if (!name) return false;
  auto columns = schema::tableColumns(connection, *name);
  // Columns are compared in order, and widths count only for non-integer columns; for example, a
  // 3-column definition against a 4-column table fails on the size alone.
  bool same = columns.size() == definition.size();
  for (std::size_t i = 0; same && i < columns.size(); ++i) {
    auto column = schema::columnOf(columns[i].name, columns[i].declaredType);
    same = column && schema::sameName(column->name, definition[i].name) &&
           column->type == definition[i].type &&
           (column->type == ColumnType::Integer || column->width == definition[i].width);
  }
  if (!same) notOurs(connection, "table " + *name + " has other columns");
  return true;
}

}  // namespace reelbase::store::check
