#include "platform/store/open_file.h"

#include <sqlite3.h>

#include <utility>

#include "platform/base/text.h"
#include "platform/store/file_check.h"
#include "platform/store/schema_info.h"

namespace reelbase::store {

namespace {
using sqlite::Connection;
using sqlite::Statement;
using sqlite::StatementUse;

std::string countKey(std::string_view table) {
  return platform::upperAscii(table);
}
// Up to 64 MiB of page cache while it lives, then the connection's own size again.
class BulkCache {
 public:
  explicit BulkCache(Connection& connection)
      : connection_(connection), kept_(connection.queryInteger("PRAGMA cache_size")) {
    connection_.execute("PRAGMA cache_size = -65536");
  }
  ~BulkCache() {
    try {
      connection_.execute("PRAGMA cache_size = " + std::to_string(kept_));
    } catch (...) {
      // Only the cache's size stays larger.
    }
  }
  BulkCache(const BulkCache&) = delete;
  BulkCache& operator=(const BulkCache&) = delete;

 private:
  Connection& connection_;
  std::int64_t kept_;
};

}  // namespace

OpenFile::OpenFile(const std::filesystem::path& file, bool thorough, bool synced) {
  auto state = check::inspectFile(file, thorough);
  // The connection is used by one thread only: SQLite need not lock it on every call.
  connection_ = std::make_unique<Connection>(
      file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
  // An interrupted transaction is rolled back by the first read; the file can be judged after.
  if (state == check::FileState::NeedsRecovery) check::checkContents(*connection_, true);
  // Rollback journal, and every commit synced, the journal's removal included.
  connection_->execute("PRAGMA journal_mode = DELETE");
  connection_->execute(synced ? "PRAGMA synchronous = EXTRA" : "PRAGMA synchronous = OFF");
  begin_ = Statement(*connection_, "BEGIN IMMEDIATE");
  commit_ = Statement(*connection_, "COMMIT");
  rollback_ = Statement(*connection_, "ROLLBACK");
  beginRead_ = Statement(*connection_, "BEGIN DEFERRED");
  version_ = connection_->dataVersion();
}

void OpenFile::settle() noexcept {
  ++operations_;
  if (!reader_) return;
  std::exchange(reader_, nullptr)->stopReading();
  if (together_) return;  // the read ran inside the write transaction, which goes on
  // A read changed nothing: when its end fails, letting it go is the same.
  try {
    run(commit_);
  } catch (...) {
    try {
      run(rollback_);
    } catch (...) {
    }
  }
}

sqlite::Statement& OpenFile::kept(const std::string& sql) {
  auto found = kept_.find(sql);
  if (found == kept_.end()) found = kept_.emplace(sql, sqlite::Statement(*connection_, sql)).first;
  return found->second;
}

void OpenFile::beginRead(OrderedRead& reader) {
  settle();
  if (!together_) run(beginRead_);
  reader_ = &reader;
}

void OpenFile::release(const OrderedRead& reader) noexcept {
  if (reading(reader)) settle();
}

void OpenFile::openTable(std::string_view table, const RowDefinition& definition) {
  if (check::checkTable(*connection_, table, definition)) return;
  auto& kept = rowCountOf(table);
  write(kept, 0, [&] {
    connection_->execute("PRAGMA application_id = " + std::to_string(check::ApplicationId));
    connection_->execute(schema::createTableSql(table, definition));
  });
  kept = {0, true};
}

void OpenFile::beginWrite() {
  if (guard_) guard_();
  run(begin_);
}

void OpenFile::run(Statement& statement) {
  StatementUse use(statement);
  statement.step();
}

OpenFile::RowCount& OpenFile::rowCountOf(std::string_view table) {
  return counts_[countKey(table)];
}

void OpenFile::write(RowCount& kept, int rowDelta, const std::function<void()>& change) {
  settle();
  if (together_) {
    change();
    if (kept.known) kept.rows += rowDelta;
    return;
  }
  beginWrite();
  // Now that the write lock is held, nobody else can change the file until the commit.
  forgetCountsIfChanged();
  try {
    change();
    run(commit_);
  } catch (...) {
    if (connection_->inTransaction()) {
      try {
        run(rollback_);
      } catch (...) {
        // The first failure is the one to report.
      }
    }
    version_ = connection_->dataVersion();
    throw;
  }
  version_ = connection_->dataVersion();
  ++commits_;
  if (kept.known) kept.rows += rowDelta;
}

void OpenFile::writeTogether(const std::function<void()>& work) {
  settle();
  // A long transaction touches index pages all over the file: a larger page cache for its
  // length spares writing them out and reading them back (the memory is given back after).
  BulkCache cache(*connection_);
  beginWrite();
  forgetCountsIfChanged();
  together_ = true;
  try {
    work();
    settle();
    together_ = false;
    run(commit_);
  } catch (...) {
    together_ = false;
    settle();
    if (connection_->inTransaction()) {
      try {
        run(rollback_);
      } catch (...) {
        // The first failure is the one to report.
      }
    }
    // The counts took in rows that were rolled back.
    for (auto& [name, kept] : counts_) kept.known = false;
    version_ = connection_->dataVersion();
    throw;
  }
  version_ = connection_->dataVersion();
  ++commits_;
}

std::int64_t OpenFile::rowCount(RowCount& kept, const std::function<std::int64_t()>& count) {
  settle();
  forgetCountsIfChanged();
  if (!kept.known) {
    auto rows = count();
    forgetCountsIfChanged();  // the count itself may be the first to see another's change
    kept = {rows, true};
  }
  return kept.rows;
}

void OpenFile::forgetCountsIfChanged() {
  auto version = connection_->dataVersion();
  if (version == version_) return;
  for (auto& [name, kept] : counts_) kept.known = false;
  version_ = version;
}

}  // namespace reelbase::store
