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

// The database file while it is open: its connection, the row counts of its tables and the
// write transactions that keep them. Opening checks the file (read-only) before anything can
// be written to it.
class OpenFile {
 public:
  // `thorough` adds the page check that reads the whole file (see check::inspectFile).
  OpenFile(const std::filesystem::path& file, bool thorough);

  sqlite::Connection& connection() { return *connection_; }

  // Creates the table when the file lacks it; a table with other columns is not ours.
  void openTable(std::string_view table, const RowDefinition& definition);

  // The kept row count of a table (the same object for as long as the file is open).
  struct RowCount {
    std::int64_t rows = 0;
    bool known = false;
  };
  RowCount& rowCountOf(std::string_view table);

  // Runs `change` in a write transaction that is committed (and on disk) before this returns;
  // `rowDelta` rows are added to the table's count.
  void write(RowCount& kept, int rowDelta, const std::function<void()>& change);

  // The table's row count; `count` counts the rows when the kept count is not known.
  std::int64_t rowCount(RowCount& kept, const std::function<std::int64_t()>& count);

 private:
  // The counts hold for the file as it was at `version_`; any other change (another program)
  // makes them unknown.
  void forgetCountsIfChanged();
  void run(sqlite::Statement& statement);

  std::unique_ptr<sqlite::Connection> connection_;
  std::map<std::string, RowCount> counts_;  // by table name in capitals
  std::uint32_t version_ = 0;
  sqlite::Statement begin_, commit_, rollback_;
};

}  // namespace reelbase::store
