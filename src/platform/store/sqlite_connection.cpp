/*
 * Wraps the SQLite C API in a connection and a prepared-statement class that turn each failing
 * result code into a RuntimeError naming the file. errorNumber maps those codes to the platform's
 * error numbers, and fail is the route by which both classes throw. A Statement keeps a pointer to
 * its Connection to report failures, so the connection must outlive its statements. step and
 * stepUnlessInterrupted reset a statement after a failure or interrupt so that it can be used
 * again.
 */
#include "platform/store/sqlite_connection.h"

#include <sqlite3.h>

#include <utility>

#include "platform/base/runtime_error.h"
#include "platform/files/file_errors.h"

namespace reelbase::store::sqlite {

namespace err = platform::error;

// Extended codes are checked whole before the primary code is taken from the low byte: masked
// first, SQLITE_CONSTRAINT_UNIQUE would become plain SQLITE_CONSTRAINT and fall to the default.
// Other constraint failures, such as NOT NULL, map to PathFileAccess.
int errorNumber(int resultCode, int systemErrno) {
  if ((resultCode & 0xFF) == SQLITE_IOERR && systemErrno != 0) {
    return platform::fileErrorCode(systemErrno, {});
  }
  switch (resultCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return err::DuplicateUniqueValue;
    default:
      break;
  }
  switch (resultCode & 0xFF) {
    case SQLITE_FULL:
      return err::DiskFull;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return err::DatabaseNotOurs;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return err::PermissionDenied;
    default:  // cannot open, I/O error, locked by another program, ...
      return err::PathFileAccess;
  }
}

Connection::Connection(const std::filesystem::path& file, int flags, std::string name)
    : fileName_(name.empty() ? file.filename().string() : std::move(name)) {
  // A failed open may still allocate a handle, which holds the better message and errno and must
  // still be closed; without one only the code's generic text is left.
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string cause = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    sqlite3_close(db_);
    db_ = nullptr;
    throw platform::RuntimeError(errorNumber(rc, systemErrno), fileName_, cause);
  }
  // Extended codes let errorNumber tell unique and primary-key violations apart from other
  // constraint failures.
  sqlite3_extended_result_codes(db_, 1);
  // Another program (the sqlite3 shell, a backup) may hold the file for a moment.
  sqlite3_busy_timeout(db_, 2000);
}

Connection::~Connection() {
  // close_v2 defers the close while statements are still unfinalized instead of failing.
  sqlite3_close_v2(db_);
}

void Connection::execute(std::string_view sql) {
  Statement statement(*this, sql);
  // Rows are stepped past and dropped; a failure throws from step.
  while (statement.step()) {
  }
}

std::string Connection::queryText(std::string_view sql) {
  Statement statement(*this, sql);
  // The text is copied into a string before the statement is finalized, since columnText's view
  // points into the statement.
  return statement.step() ? std::string(statement.columnText(0)) : std::string();
}

std::int64_t Connection::queryInteger(std::string_view sql) {
  Statement statement(*this, sql);
  // Gives 0 both when there is no row and when the value is zero.
  return statement.step() ? statement.columnInteger(0) : 0;
}

std::uint32_t Connection::dataVersion() const {
  unsigned int version = 0;
  // The result of the file control is not checked; version stays 0 when the call fails.
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
  return version;
}

std::int64_t Connection::lastInsertRowid() const {
  return sqlite3_last_insert_rowid(db_);
}

bool Connection::inTransaction() const {
  // Autocommit is off only between BEGIN and its COMMIT or ROLLBACK.
  return sqlite3_get_autocommit(db_) == 0;
}

void Connection::fail(int resultCode) const {
  // Must run before any other call on the connection, which would replace the message.
  fail(resultCode, sqlite3_errmsg(db_));
}

void Connection::fail(int resultCode, const std::string& cause) const {
  throw platform::RuntimeError(errorNumber(resultCode, sqlite3_system_errno(db_)), fileName_,
                               cause);
}

Statement::Statement(Connection& connection, std::string_view sql) : connection_(&connection) {
  // PERSISTENT tells SQLite the statement will be kept and reused many times, as Reader's cache
  // keeps its statements.
  int rc = sqlite3_prepare_v3(connection.handle(), sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  if (rc != SQLITE_OK) connection.fail(rc);
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : connection_(other.connection_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The statement held until now is finalized first so that it is not lost.
    sqlite3_finalize(stmt_);
    connection_ = other.connection_;
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

void Statement::bindText(int index, std::string_view text) {
  int rc =
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) connection_->fail(rc);
}

void Statement::bindInteger(int index, std::int64_t value) {
  int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) connection_->fail(rc);
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The message belongs to the failed step; reset would replace it.
  std::string cause = sqlite3_errmsg(connection_->handle());
  sqlite3_reset(stmt_);
  connection_->fail(rc, cause);
}

std::optional<bool> Statement::stepUnlessInterrupted() {
  int rc = sqlite3_step(stmt_);
  // A progress handler returning nonzero, as Reader::checkDeadline or Snapshot::checkStopped do,
  // makes the step return SQLITE_INTERRUPT; the reset readies the statement for reuse.
  if (rc == SQLITE_INTERRUPT) {
    sqlite3_reset(stmt_);
    return std::nullopt;
  }
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  std::string cause = sqlite3_errmsg(connection_->handle());
  sqlite3_reset(stmt_);
  connection_->fail(rc, cause);
}

void Statement::reset() noexcept {
  sqlite3_reset(stmt_);
}

std::int64_t Statement::columnInteger(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string_view Statement::columnText(int column) const {
  // The text is fetched before its byte count so that the count matches the converted text; a NULL
  // reads as an empty view, and any view lasts only until the next step or reset.
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::string quoteName(std::string_view identifier) {
  std::string out = "\"";
  // Example: a"b becomes "a""b", so any name, quotes included, stays one identifier.
  for (char c : identifier) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

}  // namespace reelbase::store::sqlite
