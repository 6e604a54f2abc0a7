#include "platform/store/database_replace.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/base/runtime_error.h"
#include "platform/files/file_errors.h"

namespace reelbase::store {

namespace {

namespace fs = std::filesystem;
using platform::RuntimeError;

// Times the kept copy is taken again when another program changed the file meanwhile.
constexpr int KeepAttempts = 5;

// Files SQLite keeps beside a database while it changes it.
constexpr const char* JournalSuffixes[] = {"-journal", "-wal"};

fs::path withSuffix(const fs::path& file, const char* suffix) {
  return fs::path(file.string() + suffix);
}

bool hasContents(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error) && fs::file_size(file, error) > 0;
}

void moveJournalsAside(const fs::path& file, const fs::path& kept) {
  for (const char* suffix : JournalSuffixes) {
    auto journal = withSuffix(file, suffix);
    if (!fs::exists(journal)) continue;
    if (std::rename(journal.c_str(), withSuffix(kept, suffix).c_str()) != 0) {
      platform::throwFileError(errno, journal, journal.filename().string());
    }
  }
  std::error_code ignored;
  fs::remove(withSuffix(file, "-shm"), ignored);  // an index of the log, rebuilt from it
}

// A connection to the file, or none when SQLite cannot read it as a database.
std::unique_ptr<sqlite::Connection> openReadable(const fs::path& file, const std::string& name) {
  try {
    auto connection = std::make_unique<sqlite::Connection>(
        file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, name);
    // A file kept with a write-ahead log goes back to a rollback journal (the log is written
    // into it and removed); a transaction another program left unfinished is rolled back.
    connection->execute("PRAGMA journal_mode = DELETE");
    return connection;
  } catch (const RuntimeError& error) {
    if (error.code() != platform::error::DatabaseNotOurs) throw;
    return nullptr;
  }
}

// Takes the kept copy under a read lock, then the exclusive lock; true when the file did not
// change in between (the exclusive lock is then held), false when it did (no lock is held).
bool keepUnchanged(sqlite::Connection& connection, const fs::path& kept,
                   const platform::CopyNames& keptNames) {
  connection.execute("BEGIN");
  connection.execute("SELECT count(*) FROM sqlite_schema");
  auto seen = connection.dataVersion();
  CopyOptions options;
  options.checkIntegrity = false;  // a damaged file is kept as it is
  try {
    DatabaseCopy(connection, kept, keptNames, options).commit();
  } catch (...) {
    connection.execute("ROLLBACK");
    throw;
  }
  connection.execute("COMMIT");
  // The exclusive lock keeps every other program from reading or writing the file, and from
  // starting a journal beside it, until the connection lets it go.
  connection.execute("BEGIN EXCLUSIVE");
  if (connection.dataVersion() == seen) return true;
  connection.execute("ROLLBACK");
  return false;
}

}  // namespace

bool replaceDatabase(const fs::path& file, DatabaseCopy& replacement, const fs::path& kept,
                     const platform::CopyNames& keptNames,
                     const std::function<void()>& beforeCommit) {
  auto commit = [&] {
    if (beforeCommit) beforeCommit();
    replacement.commit();
  };
  if (!hasContents(file)) {
    commit();
    return false;
  }
  auto connection = openReadable(file, keptNames.source);
  if (!connection) {
    platform::copyFile(file, kept, keptNames);
    moveJournalsAside(file, kept);
    commit();
    return true;
  }
  int attempt = 1;
  while (!keepUnchanged(*connection, kept, keptNames)) {
    if (++attempt > KeepAttempts) {
      throw RuntimeError(platform::error::PathFileAccess, keptNames.source,
                         "another program keeps changing it");
    }
  }
  moveJournalsAside(file, kept);
  commit();
  // Nothing was written in the transaction: ending it (with the connection) lets the lock go.
  return true;
}

}  // namespace reelbase::store
