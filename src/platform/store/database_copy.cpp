#include "platform/store/database_copy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <optional>

#include "platform/base/runtime_error.h"
#include "platform/store/file_check.h"

namespace reelbase::store {

namespace {

using platform::RuntimeError;
namespace err = platform::error;

constexpr int CopyFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
// How long a copy waits, beyond the connection's own busy wait, for writers to let go.
constexpr int BusyRetries = 20;
constexpr int BusyPauseMs = 50;

bool isReadFailure(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return true;
    default:
      return rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ;
  }
}

// Copies every page of the source's main database into the target in one step, which holds
// the source's read lock from the first page to the last.
void runBackup(sqlite::Connection& source, sqlite::Connection& target) {
  sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
  if (!backup) target.fail(sqlite3_extended_errcode(target.handle()));
  int rc = SQLITE_OK;
  for (int waits = 0; waits <= BusyRetries; ++waits) {
    rc = sqlite3_backup_step(backup, -1);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
    sqlite3_sleep(BusyPauseMs);
  }
  sqlite3_backup_finish(backup);
  if (rc == SQLITE_DONE) return;
  // A failure to read names the source; one to write (a full disk) names the copy.
  auto& side = isReadFailure(rc) ? source : target;
  side.fail(rc, sqlite3_errstr(rc));
}

std::optional<timespec> changeTimeOf(const char* file) {
  struct stat status {};
  if (!file || ::stat(file, &status) != 0) return std::nullopt;
  return status.st_mtim;
}

}  // namespace

DatabaseCopy::DatabaseCopy(const std::filesystem::path& source,
                           const std::filesystem::path& destination,
                           const platform::CopyNames& names, CopyOptions options)
    : source_(source), output_(destination, names.destination) {
  sqlite::Connection connection(source, CopyFlags, names.source);
  build(connection, names, options);
}

DatabaseCopy::DatabaseCopy(sqlite::Connection& source, const std::filesystem::path& destination,
                           const platform::CopyNames& names, CopyOptions options)
    : source_(sqlite3_db_filename(source.handle(), "main")),
      output_(destination, names.destination) {
  build(source, names, options);
}

void DatabaseCopy::build(sqlite::Connection& source, const platform::CopyNames& names,
                         CopyOptions options) {
  {
    sqlite::Connection target(output_.temporaryPath(), CopyFlags, names.destination);
    // No journal and no syncs for the temporary file: a failed copy is thrown away whole, and
    // a complete one is synced once before it is renamed.
    target.execute("PRAGMA journal_mode = OFF");
    target.execute("PRAGMA synchronous = OFF");
    runBackup(source, target);
    if (options.checkIntegrity) {
      auto result = target.queryText("PRAGMA integrity_check(1)");
      if (result != "ok")
        throw RuntimeError(err::DatabaseNotOurs, names.source, "damaged: " + result);
    }
    if (options.requireOurs && !check::checkContents(target, false)) {
      throw RuntimeError(err::DatabaseNotOurs, names.source, "it holds no tables");
    }
  }
  if (options.keepChangeTime) {
    if (auto changed = changeTimeOf(source_.c_str())) {
      const timespec times[2] = {{0, UTIME_NOW}, *changed};
      ::utimensat(AT_FDCWD, output_.temporaryPath().c_str(), times, 0);
    }
  }
}

void DatabaseCopy::commit() {
  output_.commit();
}

void copyDatabase(const std::filesystem::path& source, const std::filesystem::path& destination,
                  const platform::CopyNames& names, CopyOptions options) {
  DatabaseCopy(source, destination, names, options).commit();
}

}  // namespace reelbase::store
