#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/navigation_sql.h"
#include "platform/store/open_file.h"
#include "platform/store/table_store.h"

namespace reelbase::store {

// A table navigated by keyset: the current row is remembered by its values (so its key) and its
// rowid, and every move or seek is one prepared query that seeks the index. The statements of
// each order are prepared on first use and kept while the table is open.
//
// Steps that follow each other in one direction, with nothing else done on the file in between
// (reading the current row aside), read on instead: from the second such step, statements
// running in the order's index give the following rows, inside one read transaction, until
// anything else happens on the file or the rows run out. Nobody can change the file during
// such a read, so each step lands where the keyset query would.
class SqliteTable final : public Table, private OrderedRead {
 public:
  SqliteTable(OpenFile& file, std::string name, RowDefinition definition);
  ~SqliteTable() override;
  SqliteTable(const SqliteTable&) = delete;
  SqliteTable& operator=(const SqliteTable&) = delete;

  std::string currentIndex() const override;
  void setIndex(std::string_view name) override;

  void moveFirst() override;
  void moveLast() override;
  void moveNext() override;
  void movePrevious() override;
  bool atEnd() const override;
  bool atBeginning() const override;

  void seekEqual(const std::vector<Value>& key) override;
  void seekGreaterOrEqual(const std::vector<Value>& key) override;

  void seekRowid(std::int64_t rowid) override;
  std::int64_t rowid() const override;

  Row retrieve() const override;
  std::int64_t insert(const Row& row) override;
  bool update(const Row& row) override;
  bool remove() override;
  std::int64_t rowCount() const override;

 private:
  // An order of the rows: an index's keys then rowid, or rowid alone. Steps and reads are kept
  // by direction (forward, backward).
  struct Order {
    OrderSpec spec;
    std::vector<std::size_t> keyColumns;  // positions of the key columns in the row
    sqlite::Statement first, last;
    sqlite::Statement steps[2];
    std::vector<sqlite::Statement> reads[2];        // the parts of reading on (see scanSql)
    std::vector<sqlite::Statement> equal, atLeast;  // by number of key values, less one
  };

  // Where the table stands: on a row, past either end, or nowhere (no row at all was found).
  enum class Place { OnRow, BeforeFirst, AfterLast, Nowhere };

  // The read in progress: its direction and the part being stepped.
  struct Reading {
    Direction direction = Direction::Forward;
    std::size_t part = 0;
    sqlite::Statement* statement = nullptr;  // null: no read
  };

  // The last step of this table and the file's operation count just after it.
  struct LastStep {
    Direction direction;
    std::uint64_t operations;
  };

  std::unique_ptr<Order> makeOrder(std::string index, const std::vector<std::string>& keys) const;
  // The statement of the slot, prepared from `sql()` on first use.
  template <typename MakeSql>
  sqlite::Statement& prepared(sqlite::Statement& slot, MakeSql sql) {
    if (!slot.prepared()) slot = sqlite::Statement(file_.connection(), sql());
    return slot;
  }
  bool land(sqlite::Statement& statement);           // runs a bound query; its row becomes current
  void copyRow(const sqlite::Statement& statement);  // the statement's row becomes current
  void step(Direction direction);
  void keysetStep(Direction direction);
  void startReading(Direction direction);
  void startPart(std::size_t part);
  void readOn();
  void stopReading() noexcept override;
  void bindCurrentKey(sqlite::Statement& statement);
  void bindLeadingKeys(sqlite::Statement& statement, std::size_t count);
  void bindKey(sqlite::Statement& statement, const std::vector<Value>& key);
  // The current row's rowid and values, as the condition that it is still unchanged.
  void bindUnchangedRow(sqlite::Statement& statement, int first);
  void seek(const std::vector<Value>& key, bool equal);
  Row storedRow(const Row& row) const;
  Value storedValue(const Value& value, const Column& column) const;
  void requireRow(const char* operation) const;

  OpenFile& file_;
  std::string name_;
  RowDefinition definition_;
  OpenFile::RowCount& rowCount_;
  std::map<std::string, std::unique_ptr<Order>> orders_;  // by index name in capitals
  Order* order_ = nullptr;
  sqlite::Statement insert_, update_, delete_, byRowid_;
  mutable sqlite::Statement count_;

  Place place_ = Place::Nowhere;
  std::int64_t rowid_ = 0;
  Row values_;  // the current row as kept in the file
  Reading reading_;
  std::optional<LastStep> lastStep_;
};

}  // namespace reelbase::store
