#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/store/sqlite_connection.h"
#include "platform/store/table_store.h"

namespace reelbase::store {

// A table reading on through its order with a statement kept running between its calls.
class OrderedRead {
 public:
  // Resets the running statements; the table's remembered row stays its position.
  virtual void stopReading() noexcept = 0;

 protected:
  ~OrderedRead() = default;
};

// The database file while it is open: its connection, the row counts of its tables and the
// write transactions that keep them. Opening checks the file (read-only) before anything can
// be written to it.
//
// One table at a time may read on with a running statement inside a read transaction of its
// own (begun once, so the file's change check runs once for the whole read); nobody else can
// change the file meanwhile. Any other operation on the file (a move or seek of any table, a
// write, a count, a checkpoint, closing) first calls `settle`, which ends that read.
class OpenFile {
 public:
  // `thorough` adds the page check that reads the whole file (see check::inspectFile);
  // `synced` makes every commit wait until it is on the disk.
  OpenFile(const std::filesystem::path& file, bool thorough, bool synced);

  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  sqlite::Connection& connection() { return *connection_; }

  // Ends the ordered read, if any, and counts one operation on the file.
  void settle() noexcept;
  // How many operations `settle` has counted: unchanged between two calls of a table, nothing
  // else happened on the file in between.
  std::uint64_t operations() const { return operations_; }
  // Begins the read transaction of `reader` (after `settle`); it lasts until the next `settle`.
  void beginRead(OrderedRead& reader);
  bool reading(const OrderedRead& reader) const { return reader_ == &reader; }
  bool writingTogether() const { return together_; }
  // Ends the read when it is the one of `reader` (a table going away).
  void release(const OrderedRead& reader) noexcept;

  // Creates the table when the file lacks it; a table with other columns is not ours.
  void openTable(std::string_view table, const RowDefinition& definition);

  // The kept row count of a table (the same object for as long as the file is open).
  struct RowCount {
    std::int64_t rows = 0;
    bool known = false;
  };
  RowCount& rowCountOf(std::string_view table);

  // Runs `change` in a write transaction that is committed (and on disk) before this returns;
  // `rowDelta` rows are added to the table's count. Inside `writeTogether` it joins that
  // transaction instead.
  void write(RowCount& kept, int rowDelta, const std::function<void()>& change);

  // `guard` runs before every write transaction begins; it throws to refuse the write.
  void guardWrites(std::function<void()> guard) { guard_ = std::move(guard); }

  // The write transactions committed through this connection.
  std::uint64_t commits() const { return commits_; }

  // Runs `work` as one write transaction: every write made meanwhile joins it, and all of them
  // are committed (and on disk) together when `work` returns, or none when it throws or the
  // program is killed before the commit.
  void writeTogether(const std::function<void()>& work);

  // The table's row count; `count` counts the rows when the kept count is not known.
  std::int64_t rowCount(RowCount& kept, const std::function<std::int64_t()>& count);

  // A statement prepared once and kept while the file is open, for a query asked very often.
  // Running it does not settle: a read only, it may run inside the ordered read, which goes on.
  sqlite::Statement& kept(const std::string& sql);

 private:
  // The counts hold for the file as it was at `version_`; any other change (another program)
  // makes them unknown.
  void forgetCountsIfChanged();
  void run(sqlite::Statement& statement);

  std::unique_ptr<sqlite::Connection> connection_;
  std::map<std::string, RowCount> counts_;  // by table name in capitals
  std::uint32_t version_ = 0;
  sqlite::Statement begin_, commit_, rollback_, beginRead_;
  OrderedRead* reader_ = nullptr;
  std::uint64_t operations_ = 0;
  std::uint64_t commits_ = 0;
  std::function<void()> guard_;
  std::map<std::string, sqlite::Statement> kept_;  // finalized before the connection closes
  void beginWrite();
  bool together_ = false;  // inside writeTogether: reads and writes run in its transaction
};

}  // namespace reelbase::store
