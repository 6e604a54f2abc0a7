/*
 * Implements a table over SQLite by keyset navigation: the current row lives in rowid_, values_
 * and place_, and every move, seek or write runs one prepared statement built from those values.
 * Moves and seeks call file_.settle() first, then land() runs the query and copyRow() makes its
 * row current. Two steps in one direction with no other file operation between them switch to
 * reading on: startReading() opens a read on the file and readOn() steps the order's scan parts
 * until they run out or the file settles. Inserts, updates and deletes run inside file_.write()
 * with the table's shared row count, and updates and deletes only touch a row still holding the
 * values last read.
 */
#include "platform/store/sqlite_table.h"

#include <utility>

#include "platform/base/runtime_error.h"
#include "platform/base/text.h"
#include "platform/store/fixed_text.h"
#include "platform/store/schema_info.h"

namespace reelbase::store {

namespace {

using platform::RuntimeError;
using sqlite::Statement;
using sqlite::StatementUse;
namespace err = platform::error;

// Placeholders are numbered in definition order, so stored[i] binds to ?i+1; for two columns the
// values read (?1, ?2).
std::string insertSql(const std::string& table, const RowDefinition& definition) {
  std::string columns, values;
  for (std::size_t i = 0; i < definition.size(); ++i) {
    columns += (i > 0 ? ", " : "") + sqlite::quoteName(definition[i].name);
    values += (i > 0 ? ", ?" : "?") + std::to_string(i + 1);
  }
  return "INSERT INTO " + sqlite::quoteName(table) + " (" + columns + ") VALUES (" + values + ")";
}

// " WHERE rowid = ?<first> AND <each column> = ?<next> ...": the row only while it still holds
// the values last read (text compared as the column compares it, trailing blanks aside).
std::string unchangedRowSql(const RowDefinition& definition, std::size_t first) {
  std::string sql = " WHERE rowid = ?" + std::to_string(first);
  for (std::size_t i = 0; i < definition.size(); ++i) {
    sql += " AND " + sqlite::quoteName(definition[i].name) + " = ?" + std::to_string(first + 1 + i);
  }
  return sql;
}

// SET takes ?1..?n and the unchanged-row condition starts at ?n+1. For two columns a and b: SET a
// = ?1, b = ?2 WHERE rowid = ?3 AND a = ?4 AND b = ?5, matching bindUnchangedRow(update_, n + 1).
std::string updateSql(const std::string& table, const RowDefinition& definition) {
  std::string sql = "UPDATE " + sqlite::quoteName(table) + " SET ";
  for (std::size_t i = 0; i < definition.size(); ++i) {
    sql += (i > 0 ? ", " : "") + sqlite::quoteName(definition[i].name) + " = ?" +
           std::to_string(i + 1);
  }
  return sql + unchangedRowSql(definition, definition.size() + 1);
}

// The condition starts at ?1 because a delete binds nothing else first.
std::string deleteSql(const std::string& table, const RowDefinition& definition) {
  return "DELETE FROM " + sqlite::quoteName(table) + unchangedRowSql(definition, 1);
}

// Index into Order::steps and Order::reads: 0 forward, 1 backward.
std::size_t slot(Direction direction) {
  return direction == Direction::Forward ? 0 : 1;
}

// Any value that is not text is bound as the 16-bit integer alternative.
void bindValue(Statement& statement, int index, const Value& value) {
  if (auto text = std::get_if<std::string>(&value)) {
    statement.bindText(index, *text);
  } else {
    statement.bindInteger(index, std::get<std::int16_t>(value));
  }
}

}  // namespace

// rowCount_ refers to the file's count for this table name, shared with any other table open on
// the same name.
SqliteTable::SqliteTable(OpenFile& file, std::string name, RowDefinition definition)
    : file_(file),
      name_(std::move(name)),
      definition_(std::move(definition)),
      rowCount_(file.rowCountOf(name_)) {
  auto& connection = file_.connection();
  insert_ = Statement(connection, insertSql(name_, definition_));
  update_ = Statement(connection, updateSql(name_, definition_));
  delete_ = Statement(connection, deleteSql(name_, definition_));
  count_ = Statement(connection, "SELECT count(*) FROM " + sqlite::quoteName(name_));
  // The rowid order has the empty name and no keys, so currentIndex() is empty until setIndex()
  // and a seek on it always throws.
  auto rowidOrder = makeOrder("", {});
  order_ = rowidOrder.get();
  orders_.emplace("", std::move(rowidOrder));
  // values_ gets one value of each column's type here; copyRow() tells text from integer by these
  // alternatives, so the row must be shaped before the first move.
  for (const auto& column : definition_) {
    if (column.type == ColumnType::Text) {
      values_.emplace_back(std::string());
    } else {
      values_.emplace_back(std::int16_t{0});
    }
  }
  moveFirst();  // a table opens on its first row in rowid order
}

SqliteTable::~SqliteTable() {
  file_.release(*this);
}

// Statements are left unprepared here and prepared on first use by prepared(); only the vectors
// are sized, equal and atLeast by key count, each reading by scanParts().
std::unique_ptr<SqliteTable::Order> SqliteTable::makeOrder(
    std::string index, const std::vector<std::string>& keys) const {
  auto order = std::make_unique<Order>();
  order->spec.table = name_;
  order->spec.index = std::move(index);
  for (const auto& column : definition_) order->spec.columns.push_back(column.name);
  for (const auto& key : keys) {
    std::size_t position = 0;
    // Key names are matched to columns with schema::sameName; the stored name is the definition's
    // spelling.
    while (position < definition_.size() && !schema::sameName(definition_[position].name, key)) {
      ++position;
    }
    if (position == definition_.size()) {
      throw RuntimeError(err::IllegalFunctionCall, file_.connection().fileName(),
                         "index " + order->spec.index + " has a key that is no column of " + name_);
    }
    order->keyColumns.push_back(position);
    order->spec.keys.push_back(definition_[position].name);
  }
  order->equal.resize(keys.size());
  order->atLeast.resize(keys.size());
  for (auto& parts : order->reads) parts.resize(scanParts(order->spec));
  return order;
}

std::string SqliteTable::currentIndex() const {
  return order_->spec.index;
}

void SqliteTable::setIndex(std::string_view name) {
  // Settling ends any read in progress before order_ changes, so no reading statement of the old
  // order stays in use.
  file_.settle();
  // orders_ is keyed in capitals, so "Title" and "TITLE" share one cached order.
  auto key = platform::upperAscii(name);
  auto found = orders_.find(key);
  if (found == orders_.end()) {
    auto index = schema::findIndex(file_.connection(), name);
    // An index on another table is refused like a missing one.
    if (!index || !schema::sameName(index->table, name_)) {
      throw RuntimeError(err::IllegalFunctionCall, file_.connection().fileName(),
                         "no index " + std::string(name) + " on table " + name_);
    }
    found = orders_.emplace(key, makeOrder(index->name, index->columns)).first;
  }
  order_ = found->second.get();
  moveFirst();
}

// On no row the place is left as it was; each caller sets its own end place.
bool SqliteTable::land(Statement& statement) {
  StatementUse use(statement);
  if (!statement.step()) return false;
  copyRow(statement);
  return true;
}

// Every query that lands must select rowid as column 0 and then the row's columns in definition
// order.
void SqliteTable::copyRow(const Statement& statement) {
  rowid_ = statement.columnInteger(0);
  for (std::size_t i = 0; i < definition_.size(); ++i) {
    int column = static_cast<int>(i) + 1;
    if (auto text = std::get_if<std::string>(&values_[i])) {
      text->assign(statement.columnText(column));
    } else {
      // Integer columns are narrowed to 16 bits.
      values_[i] = static_cast<std::int16_t>(statement.columnInteger(column));
    }
  }
  place_ = Place::OnRow;
}

// For k key columns the keys take ?1..?k and the rowid ?k+1; in rowid order k is 0 and the rowid
// is ?1.
void SqliteTable::bindCurrentKey(Statement& statement) {
  auto keys = order_->keyColumns.size();
  bindLeadingKeys(statement, keys);
  statement.bindInteger(static_cast<int>(keys) + 1, rowid_);
}

void SqliteTable::bindLeadingKeys(Statement& statement, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    bindValue(statement, static_cast<int>(i) + 1, values_[order_->keyColumns[i]]);
  }
}

void SqliteTable::moveFirst() {
  file_.settle();
  auto& query =
      prepared(order_->first, [&] { return endRowSql(order_->spec, Direction::Forward); });
  // An empty table gives Nowhere, so both atEnd() and atBeginning() hold.
  if (!land(query)) place_ = Place::Nowhere;
}

void SqliteTable::moveLast() {
  file_.settle();
  auto& query =
      prepared(order_->last, [&] { return endRowSql(order_->spec, Direction::Backward); });
  if (!land(query)) place_ = Place::Nowhere;
}

void SqliteTable::moveNext() {
  step(Direction::Forward);
}

void SqliteTable::movePrevious() {
  step(Direction::Backward);
}

// Past the end in the step's direction nothing happens; before the other end, or Nowhere, the step
// becomes moveFirst() or moveLast().
void SqliteTable::step(Direction direction) {
  bool forward = direction == Direction::Forward;
  if (place_ == (forward ? Place::AfterLast : Place::BeforeFirst)) return;
  if (place_ != Place::OnRow) return forward ? moveFirst() : moveLast();
  // A read already held by this table in this direction just goes on, and lastStep_ is not
  // touched.
  if (file_.reading(*this) && reading_.direction == direction) return readOn();
  // E.g. moveNext, moveNext, moveNext: the first is a keyset query, the second starts reading
  // because the file's operation count is still the one recorded after the first, and the third
  // reads on.
  bool following =
      lastStep_ && lastStep_->direction == direction && lastStep_->operations == file_.operations();
  if (following) {
    startReading(direction);
  } else {
    file_.settle();
    keysetStep(direction);
  }
  lastStep_ = LastStep{direction, file_.operations()};
}

// Also used by remove(): the deleted row's key and rowid are still in values_ and rowid_, so the
// query lands on the row after it.
void SqliteTable::keysetStep(Direction direction) {
  auto& query =
      prepared(order_->steps[slot(direction)], [&] { return stepSql(order_->spec, direction); });
  bindCurrentKey(query);
  if (!land(query)) {
    place_ = direction == Direction::Forward ? Place::AfterLast : Place::BeforeFirst;
  }
}

// Reads on from the current row through the parts of the order's reading (see scanSql).
void SqliteTable::startReading(Direction direction) {
  // beginRead registers this table as the file's reader, which file_.reading(*this) reports in
  // step().
  file_.beginRead(*this);
  reading_ = Reading{direction, 0, nullptr};
  readOn();
}

// Each part is bound from the current row when it starts: the rows before it left the leading
// keys that it needs unchanged.
void SqliteTable::startPart(std::size_t part) {
  auto direction = reading_.direction;
  auto& statement = prepared(order_->reads[slot(direction)][part],
                             [&] { return scanSql(order_->spec, direction, part); });
  // Part 0 starts just past the current row, key and rowid; part p binds k + 1 - p leading keys,
  // so with two key columns part 1 binds both and part 2 the first only.
  if (part == 0) {
    bindCurrentKey(statement);
  } else {
    bindLeadingKeys(statement, order_->keyColumns.size() + 1 - part);
  }
  reading_.part = part;
  reading_.statement = &statement;
}

// A null statement means no part is bound yet, so the read begins at part 0.
void SqliteTable::readOn() {
  try {
    if (!reading_.statement) startPart(0);
    for (;;) {
      if (reading_.statement->step()) return copyRow(*reading_.statement);
      auto next = reading_.part + 1;
      if (next == order_->reads[slot(reading_.direction)].size()) break;
      // Each exhausted part is reset before the next one is bound.
      reading_.statement->reset();
      startPart(next);
    }
  } catch (...) {
    // Any failure ends the read through the file before it passes on, so no half-stepped statement
    // is kept.
    file_.settle();
    throw;
  }
  place_ = reading_.direction == Direction::Forward ? Place::AfterLast : Place::BeforeFirst;
  file_.settle();  // the rows ran out: the read ends at once
}

// Clearing the statement makes the next readOn() begin at part 0 again.
void SqliteTable::stopReading() noexcept {
  if (reading_.statement) reading_.statement->reset();
  reading_.statement = nullptr;
}

// Nowhere counts as both ends, so a loop on either test stops at once on an empty table.
bool SqliteTable::atEnd() const {
  return place_ == Place::AfterLast || place_ == Place::Nowhere;
}

bool SqliteTable::atBeginning() const {
  return place_ == Place::BeforeFirst || place_ == Place::Nowhere;
}

void SqliteTable::bindKey(Statement& statement, const std::vector<Value>& key) {
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto& column = definition_[order_->keyColumns[i]];
    // Key values go through storedValue(), so a value of the wrong type throws and text is stored
    // to the column's width before it is compared.
    bindValue(statement, static_cast<int>(i) + 1, storedValue(key[i], column));
  }
}

void SqliteTable::seek(const std::vector<Value>& key, bool equal) {
  // Valid key counts run from 1 to the order's key columns; with two key columns a one-value seek
  // uses equal[0] or atLeast[0].
  if (key.empty() || key.size() > order_->keyColumns.size()) {
    throw RuntimeError(err::IllegalFunctionCall, file_.connection().fileName(),
                       "a seek on " + name_ + " needs 1 to " +
                           std::to_string(order_->keyColumns.size()) + " key values");
  }
  file_.settle();
  auto count = key.size() - 1;
  auto& query =
      equal
          ? prepared(order_->equal[count], [&] { return equalSql(order_->spec, key.size()); })
          : prepared(order_->atLeast[count], [&] { return atLeastSql(order_->spec, key.size()); });
  bindKey(query, key);
  if (!land(query)) place_ = Place::AfterLast;
}

void SqliteTable::seekEqual(const std::vector<Value>& key) {
  seek(key, true);
}

void SqliteTable::seekGreaterOrEqual(const std::vector<Value>& key) {
  seek(key, false);
}

// Text comes back padded to the column width from the stored form in values_.
Row SqliteTable::retrieve() const {
  requireRow("retrieve");
  Row row;
  row.reserve(definition_.size());
  for (std::size_t i = 0; i < definition_.size(); ++i) {
    if (auto text = std::get_if<std::string>(&values_[i])) {
      row.emplace_back(paddedText(*text, definition_[i].width));
    } else {
      row.push_back(values_[i]);
    }
  }
  return row;
}

void SqliteTable::seekRowid(std::int64_t rowid) {
  file_.settle();
  // rowid is selected first and then every column, the layout copyRow() reads.
  auto& query = prepared(byRowid_, [&] {
    std::string sql = "SELECT rowid";
    for (const auto& column : definition_) sql += ", " + sqlite::quoteName(column.name);
    return sql + " FROM " + sqlite::quoteName(name_) + " WHERE rowid = ?1";
  });
  query.bindInteger(1, rowid);
  if (!land(query)) place_ = Place::AfterLast;
}

std::int64_t SqliteTable::rowid() const {
  requireRow("rowid");
  return rowid_;
}

// The new row does not become current; the rowid is read inside the write, right after the
// insert's step.
std::int64_t SqliteTable::insert(const Row& row) {
  auto stored = storedRow(row);
  std::int64_t rowid = 0;
  file_.write(rowCount_, 1, [&] {
    StatementUse use(insert_);
    for (std::size_t i = 0; i < stored.size(); ++i) {
      bindValue(insert_, static_cast<int>(i) + 1, stored[i]);
    }
    insert_.step();
    rowid = file_.connection().lastInsertRowid();
  });
  return rowid;
}

bool SqliteTable::update(const Row& row) {
  requireRow("update");
  auto stored = storedRow(row);
  bool written = false;
  file_.write(rowCount_, 0, [&] {
    StatementUse use(update_);
    for (std::size_t i = 0; i < stored.size(); ++i) {
      bindValue(update_, static_cast<int>(i) + 1, stored[i]);
    }
    bindUnchangedRow(update_, static_cast<int>(stored.size()) + 1);
    update_.step();
    // Zero changes means the guarded row no longer matched: changed, deleted, or its rowid now
    // holds another row.
    written = file_.connection().changes() == 1;
  });
  if (!written) return false;
  // The row keeps its rowid; its new key places it in the order for the next move.
  values_ = std::move(stored);
  return true;
}

bool SqliteTable::remove() {
  requireRow("delete");
  bool deleted = false;
  file_.write(rowCount_, 0, [&] {
    StatementUse use(delete_);
    bindUnchangedRow(delete_, 1);
    delete_.step();
    deleted = file_.connection().changes() == 1;
  });
  if (!deleted) return false;
  // The count is lowered only after a confirmed delete, and only when it is already known.
  if (rowCount_.known) --rowCount_.rows;
  // The row that followed the deleted one becomes current.
  keysetStep(Direction::Forward);
  return true;
}

// values_ holds the stored form, so the guard compares exactly what was last read or written.
void SqliteTable::bindUnchangedRow(Statement& statement, int first) {
  statement.bindInteger(first, rowid_);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    bindValue(statement, first + 1 + static_cast<int>(i), values_[i]);
  }
}

std::int64_t SqliteTable::rowCount() const {
  // count_ is mutable because this method is const; a count query that gives no row counts as 0.
  return file_.rowCount(rowCount_, [this] {
    StatementUse use(count_);
    return count_.step() ? count_.columnInteger(0) : 0;
  });
}

Row SqliteTable::storedRow(const Row& row) const {
  // The row needs exactly one value per column, in definition order.
  if (row.size() != definition_.size()) {
    throw RuntimeError(
        err::IllegalFunctionCall, file_.connection().fileName(),
        "a row of " + name_ + " needs " + std::to_string(definition_.size()) + " values");
  }
  Row stored;
  stored.reserve(row.size());
  for (std::size_t i = 0; i < row.size(); ++i)
    stored.push_back(storedValue(row[i], definition_[i]));
  return stored;
}

Value SqliteTable::storedValue(const Value& value, const Column& column) const {
  bool isText = std::holds_alternative<std::string>(value);
  if (isText != (column.type == ColumnType::Text)) {
    throw RuntimeError(err::IllegalFunctionCall, file_.connection().fileName(),
                       "column " + column.name + " of " + name_ + " takes " +
                           (column.type == ColumnType::Text ? "text" : "an integer"));
  }
  // Only text is converted, through storedText with the column's width; integers pass as they are.
  if (isText) return storedText(std::get<std::string>(value), column.width);
  return value;
}

void SqliteTable::requireRow(const char* operation) const {
  // Any place but OnRow, Nowhere included, throws with the operation's name.
  if (place_ != Place::OnRow) {
    throw RuntimeError(err::IllegalFunctionCall, file_.connection().fileName(),
                       std::string(operation) + " on " + name_ + " without a current row");
  }
}

}  // namespace reelbase::store
