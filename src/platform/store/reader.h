#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/sqlite_connection.h"

struct sqlite3_context;
struct sqlite3_value;

namespace reelbase::store {

// Which rows of a table to read, which columns, and in what order: the order's key columns
// then rowid (no keys: rowid order). Values are read as the file keeps them (text without its
// trailing blanks, integers as their digits).
struct ReadSpec {
  std::string table;
  std::vector<std::string> columns;
  std::vector<std::string> orderKeys;
};

// A read-only connection of its own to the database file, beside the program's. Every call is
// one short read transaction: nothing stays locked between calls, so the program's writes (and
// other programs') never wait for more than one call. One thread uses a reader at a time.
class Reader {
 public:
  explicit Reader(const std::filesystem::path& file);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Called for each row read, with its rowid and the values of `spec`'s columns; returning
  // false stops the read after that row.
  using Visit = std::function<bool(std::int64_t rowid, const std::vector<std::string_view>&)>;

  // Where a read starts: from the first row, or after the row with these key values (one per
  // order key) and this rowid.
  struct After {
    std::vector<std::string> keys;
    std::int64_t rowid = 0;
  };

  // Reads rows in `spec`'s order from `after` (none: from the first) until `visit` returns
  // false or the rows run out. Returns true when the rows ran out.
  bool read(const ReadSpec& spec, const std::optional<After>& after, const Visit& visit);

  // Which rows a filtered read keeps: `keep` is asked with the values of `columns` of each row.
  struct Filter {
    std::vector<std::string> columns;
    std::function<bool(const std::vector<std::string_view>&)> keep;
  };

  // Reads the rows that `filter` keeps, in the order of `spec`'s one order key then rowid,
  // from `after`, inside SQLite (the rows left out never come out of it), until `visit` returns
  // false or `deadline` passes (false) or the rows run out (true). `after` is left at the last
  // row looked at, kept or not, so that the next read goes on from there.
  bool readFiltered(const ReadSpec& spec, const Filter& filter, After& after,
                    std::chrono::steady_clock::time_point deadline, const Visit& visit);

  // The values of `spec`'s columns for one row, when it exists.
  std::optional<std::vector<std::string>> row(const ReadSpec& spec, std::int64_t rowid);

  // How many rows come before the row `rowid` in the order of the index `index` (its key
  // columns `keys`, then rowid): counted in the index, without reading the rows. Nothing when
  // there is no such row.
  std::optional<std::int64_t> rowsBefore(std::string_view table, std::string_view index,
                                         const std::vector<std::string>& keys, std::int64_t rowid);

  // SQLite's data version of this connection: it changes whenever any other connection (the
  // program's own included) has committed a change to the file.
  std::int64_t dataVersion();

 private:
  sqlite::Statement& statement(const std::string& sql);

  struct FilteredRead;
  static void keepRow(sqlite3_context* context, int count, sqlite3_value** arguments);
  static int checkDeadline(void* reader);
  FilteredRead* filtering_ = nullptr;  // the filtered read in progress

  std::unique_ptr<sqlite::Connection> connection_;
  std::map<std::string, sqlite::Statement> statements_;  // by SQL, prepared on first use
};

// The file change counter in the database file's header: SQLite adds one for every committed
// write transaction (rollback journal). 0 when the file is missing or too short.
std::uint32_t fileChangeCounter(const std::filesystem::path& file);

}  // namespace reelbase::store
