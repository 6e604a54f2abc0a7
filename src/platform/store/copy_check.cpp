/*
 * Judges a database copy from the outside in. examineCopy checks that the path exists, is a
 * regular non-empty file and starts with SQLite's header, then opens it read-only and hands it to
 * examineOpen. examineOpen reads the schema once and checks the application id. When thorough is
 * set it also runs the integrity check, and then it checks the contents and each asked-for table.
 * judge turns a thrown not-ours error into a report and lets every other error through, so the
 * first failing check decides the report.
 */
#include "platform/store/copy_check.h"

#include <sqlite3.h>

#include <optional>

#include "platform/base/runtime_error.h"
#include "platform/store/file_check.h"
#include "platform/store/sqlite_connection.h"

namespace reelbase::store::check {

namespace {

namespace err = platform::error;

CopyReport judged(CopyState state, std::string cause) {
  return CopyReport{state, std::move(cause), 0};
}

// The first read of the file: a copy that SQLite cannot read at all, or that a rollback
// journal beside it says was left in the middle of a change, is not whole.
std::optional<CopyReport> firstRead(sqlite::Connection& connection) {
  int rc = sqlite3_exec(connection.handle(), "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                        nullptr);
  if (rc == SQLITE_OK) return std::nullopt;
  if (rc == SQLITE_READONLY_ROLLBACK) {
    return judged(CopyState::Damaged, "it was left in the middle of a change");
  }
  // Extended result codes keep the primary code in the low byte, so masking with 0xFF catches
  // every variant of not-a-database and corruption.
  if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT) {
    return judged(CopyState::Damaged, sqlite3_errmsg(connection.handle()));
  }
  // Any other code, such as a busy file or an I/O failure, goes to fail instead of becoming a
  // report.
  connection.fail(rc);
}

// Runs one check, turning "not ours" (error 87) into a report of `state`.
template <typename Check>
std::optional<CopyReport> judge(CopyState state, Check check) {
  try {
    check();
  } catch (const platform::RuntimeError& error) {
    if (error.code() != err::DatabaseNotOurs) throw;
    return judged(state, error.cause());
  }
  return std::nullopt;
}

CopyReport examineOpen(sqlite::Connection& connection, const std::vector<NamedTable>& tables,
                       bool thorough) {
  if (auto report = firstRead(connection)) return *report;
  if (connection.queryInteger("PRAGMA application_id") != ApplicationId) {
    return judged(CopyState::Foreign, "it was made by another program");
  }
  if (thorough) {
    auto damaged = judge(CopyState::Damaged, [&] {
      auto result = connection.queryText("PRAGMA integrity_check(1)");
      if (result != "ok") connection.fail(SQLITE_CORRUPT, result);
    });
    if (damaged) return *damaged;
  }
  std::string missing;
  auto foreign = judge(CopyState::Foreign, [&] {
    check::checkContents(connection, false);
    for (const auto& table : tables) {
      // Once a table is found missing, the short-circuit skips checkTable for the tables after it;
      // a table that is present with other columns throws and makes the copy Foreign.
      if (missing.empty() && !check::checkTable(connection, table.name, table.definition)) {
        missing = std::string(table.name);
      }
    }
  });
  if (foreign) return *foreign;
  if (!missing.empty()) return judged(CopyState::Foreign, "it has no table " + missing);
  CopyReport report{CopyState::Ours, {}, 0};
  if (!tables.empty()) {
    // Only the first table in tables is counted, its name quoted; with no tables asked for, rows
    // stays 0.
    report.rows =
        connection.queryInteger("SELECT count(*) FROM " + sqlite::quoteName(tables.front().name));
  }
  return report;
}

}  // namespace

CopyReport examineCopy(const std::filesystem::path& file, const std::vector<NamedTable>& tables,
                       bool thorough) {
  std::error_code error;
  auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return judged(CopyState::Missing, "no such file");
  if (!std::filesystem::is_regular_file(status)) {
    return judged(CopyState::Foreign, "it is not a file");
  }
  // If the size cannot be read, file_size returns its error value rather than 0, so such a file
  // goes on to the header check.
  if (std::filesystem::file_size(file, error) == 0) {
    return judged(CopyState::Damaged, "it is empty");
  }
  if (!hasSqliteHeader(file)) return judged(CopyState::Foreign, "it is not an SQLite database");
  sqlite::Connection connection(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
  return examineOpen(connection, tables, thorough);
}

}  // namespace reelbase::store::check
