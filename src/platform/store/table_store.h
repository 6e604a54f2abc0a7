#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace reelbase::store {

class OpenFile;

enum class ColumnType { Text, Integer };

// A column of a row definition: fixed-width text (width in characters) or a 16-bit integer.
struct Column {
  std::string name;
  ColumnType type = ColumnType::Text;
  int width = 0;  // text columns only
};

using RowDefinition = std::vector<Column>;

// One value of a row: text (read back padded to its width) or a 16-bit integer.
using Value = std::variant<std::string, std::int16_t>;
using Row = std::vector<Value>;

// A table of the database file, navigated over its current index. Navigation is by keyset:
// the current row is remembered by its key and rowid; rows with equal keys follow in rowid order.
class Table {
 public:
  virtual ~Table() = default;

  virtual std::string currentIndex() const = 0;  // empty until an index is made current
  // Makes the named index current (names matched without regard to case); the first row in
  // its order becomes the current row.
  virtual void setIndex(std::string_view name) = 0;

  virtual void moveFirst() = 0;
  virtual void moveLast() = 0;
  virtual void moveNext() = 0;
  virtual void movePrevious() = 0;
  virtual bool atEnd() const = 0;        // no current row past the last
  virtual bool atBeginning() const = 0;  // no current row before the first

  // Positions on the first row whose key equals (or is not less than) the given values, one value
  // per key column from the first; fewer values than key columns compare the leading columns
  // only. Text is compared as if filled with blanks to the column's width. When there is no such
  // row the end test becomes true.
  virtual void seekEqual(const std::vector<Value>& key) = 0;
  virtual void seekGreaterOrEqual(const std::vector<Value>& key) = 0;

  // Positions on the row with this rowid (the order goes on from its key); when there is no such
  // row the end test becomes true.
  virtual void seekRowid(std::int64_t rowid) = 0;
  // The rowid of the current row, which names it for as long as it exists.
  virtual std::int64_t rowid() const = 0;

  virtual Row retrieve() const = 0;
  // Returns the new row's rowid.
  virtual std::int64_t insert(const Row& row) = 0;
  // Replaces the current row; it stays current, and moves go on from its place in the order.
  // Only a row that still holds the values last read is replaced: when another program changed
  // or deleted it meanwhile (its rowid may even hold another row now), nothing is written and
  // the answer is false.
  virtual bool update(const Row& row) = 0;
  // Deletes the current row, on the same condition as update; the next row becomes current.
  virtual bool remove() = 0;
  virtual std::int64_t rowCount() const = 0;
};

// Whether each commit waits until it is on the disk. Only tests that do not test durability
// switch it off, to spare the disk.
enum class Sync { Full, Off };

// The database file with its open tables (small handle numbers). Every change is durable when
// the call returns. Failures are run-time errors (a duplicate in a unique index is 86; a file
// that is not ours is never written and gives a run-time error naming the file).
class Database {
 public:
  explicit Database(std::filesystem::path file, Sync sync = Sync::Full);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (creating the file and the table when missing) and returns the table.
  Table& open(int handle, std::string_view table, const RowDefinition& definition);
  Table& table(int handle);
  bool isOpen(int handle) const;
  // Whether this program may change the file: the file (when it exists) and its directory,
  // where the journal of every change is made, may be written.
  bool canChange() const;
  // Whether the file has an index of this name (matched without regard to case).
  bool hasIndex(std::string_view name);
  // Closes the table open under the handle (the file stays open); nothing when none is.
  void close(int handle);
  // Which open of this database the table under the handle comes from (every open counts one
  // up), 0 when none is open: a holder tells its own table from a later one under the handle.
  std::uint64_t openNumber(int handle) const;
  // Creates an index over one or two columns of an open table.
  void createIndex(std::string_view name, std::string_view table, bool unique,
                   const std::vector<std::string>& columns);
  // Runs `work` as one write transaction: the inserts, updates and deletes of the open tables
  // made meanwhile are on disk together when this returns, or none of them when `work` throws
  // (the failure goes on to the caller) or the program is killed before the end.
  void writeTogether(const std::function<void()>& work);
  void checkpoint();
  // The write transactions this program has committed to the file since this object was made
  // (a reader beside the program tells its own changes from another program's by them).
  std::uint64_t commits() const;
  void closeAll();  // closes every table and the file

  const std::filesystem::path& file() const;
  // The open file (opened when it is not), for this store's own modules that keep SQL of
  // their own (the loans).
  OpenFile& openFile();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace reelbase::store
