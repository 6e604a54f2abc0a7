#pragma once

#include <string_view>

#include "platform/store/table_store.h"

namespace reelbase::store {

// A table held open by the code that uses it, for instance across a dialog: the object closes
// the table when it goes, and every use first checks that the table is still the one it opened.
// A use after the table was closed (by a close-all, or by another open under its handle) throws
// a run-time error instead of reaching a table that is gone.
class HeldTable final : public Table {
 public:
  HeldTable(Database& database, int handle, std::string_view name, const RowDefinition& definition);
  ~HeldTable() override;
  HeldTable(const HeldTable&) = delete;
  HeldTable& operator=(const HeldTable&) = delete;

  // Whether the table opened by this object is still open.
  bool isOpen() const;

  std::string currentIndex() const override { return table().currentIndex(); }
  void setIndex(std::string_view name) override { table().setIndex(name); }
  void moveFirst() override { table().moveFirst(); }
  void moveLast() override { table().moveLast(); }
  void moveNext() override { table().moveNext(); }
  void movePrevious() override { table().movePrevious(); }
  bool atEnd() const override { return table().atEnd(); }
  bool atBeginning() const override { return table().atBeginning(); }
  void seekEqual(const std::vector<Value>& key) override { table().seekEqual(key); }
  void seekGreaterOrEqual(const std::vector<Value>& key) override {
    table().seekGreaterOrEqual(key);
  }
  void seekRowid(std::int64_t rowid) override { table().seekRowid(rowid); }
  std::int64_t rowid() const override { return table().rowid(); }
  Row retrieve() const override { return table().retrieve(); }
  std::int64_t insert(const Row& row) override { return table().insert(row); }
  bool update(const Row& row) override { return table().update(row); }
  bool remove() override { return table().remove(); }
  std::int64_t rowCount() const override { return table().rowCount(); }

 private:
  Table& table() const;  // throws once the table is closed

  Database& database_;
  int handle_;
  Table& opened_;
  std::uint64_t openNumber_;
};

}  // namespace reelbase::store
