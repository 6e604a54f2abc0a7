#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace reelbase::store::sqlite {

// The run-time error number for an SQLite result code (extended codes included). An I/O error
// is judged by the system's error number when there is one (a full disk is 61, Disk full).
int errorNumber(int resultCode, int systemErrno = 0);

// One SQLite connection to the database file. Every failure becomes a RuntimeError that names
// the file and carries SQLite's own message as its cause.
class Connection {
 public:
  // Opens the file with the given sqlite3_open_v2 flags. Errors name the file by `name`, or by
  // its file name when `name` is empty.
  Connection(const std::filesystem::path& file, int flags, std::string name = {});
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return db_; }
  const std::string& fileName() const { return fileName_; }

  void execute(std::string_view sql);
  // The first column of the first row of a query as text (empty when there is no row).
  std::string queryText(std::string_view sql);
  std::int64_t queryInteger(std::string_view sql);

  // Changes whenever the file changes, through this connection or any other; it is refreshed
  // when a transaction starts, so it costs no file access.
  std::uint32_t dataVersion() const;
  bool inTransaction() const;
  std::int64_t lastInsertRowid() const;

  [[noreturn]] void fail(int resultCode) const;
  [[noreturn]] void fail(int resultCode, const std::string& cause) const;

 private:
  sqlite3* db_ = nullptr;
  std::string fileName_;
};

// A prepared statement kept for reuse. A use binds, steps and resets it; until the reset it
// holds the file's read lock (a table reading on keeps its statement running on purpose).
class Statement {
 public:
  Statement() = default;
  Statement(Connection& connection, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool prepared() const { return stmt_ != nullptr; }

  void bindText(int index, std::string_view text);
  void bindInteger(int index, std::int64_t value);
  bool step();  // true while a row is available
  // As step; nothing when the step was interrupted (sqlite3_interrupt, a progress handler).
  std::optional<bool> stepUnlessInterrupted();
  void reset() noexcept;

  std::int64_t columnInteger(int column) const;
  std::string_view columnText(int column) const;

 private:
  Connection* connection_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope ends, whatever way it ends.
class StatementUse {
 public:
  explicit StatementUse(Statement& statement) : statement_(statement) {}
  ~StatementUse() { statement_.reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  Statement& statement_;
};

// Quotes an SQL identifier ("name", inner quotes doubled).
std::string quoteName(std::string_view identifier);

}  // namespace reelbase::store::sqlite
