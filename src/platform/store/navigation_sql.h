#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The queries of keyset navigation. Rows are ordered by the key columns of an index and then by
// rowid. Every query reads one row (rowid first, then the row's columns) and each of its parts
// is a single seek in the index. A step from the current row is split into "same key, later
// rowid" and, only when that finds nothing, "later key"; both read the index alone and the row
// is read once for the rowid found. (SQLite does not seek on a rowid inside a row value, so
// `(key, rowid) > (?, ?)` would filter the rows sharing a key one by one.)
namespace reelbase::store {

struct OrderSpec {
  std::string table;
  std::string index;                 // empty: rowid order
  std::vector<std::string> keys;     // the index's key columns, in key order
  std::vector<std::string> columns;  // the columns read for a row
};

enum class Direction { Forward, Backward };

// The first row (Forward) or the last row (Backward).
std::string endRowSql(const OrderSpec& order, Direction direction);

// The row after (Forward) or before (Backward) the row whose key is ?1..?n and rowid ?n+1.
std::string stepSql(const OrderSpec& order, Direction direction);

// Reading on from the row whose key is ?1..?n and rowid ?n+1: `scanParts` statements run one
// after the other, each giving whole rows in order. Part 0 gives the rows of the same key past
// the rowid (parameters ?1..?n+1); part p the rows whose leading n - p keys equal ?1.. and whose
// next key lies beyond ?n-p+1 (parameters ?1..?n-p+1). Plain column comparisons let SQLite seek
// once and walk on without testing each row again, as it would test a row value.
std::size_t scanParts(const OrderSpec& order);
std::string scanSql(const OrderSpec& order, Direction direction, std::size_t part);

// The first row whose leading `count` key columns equal ?1..?count.
std::string equalSql(const OrderSpec& order, std::size_t count);

// The first row whose leading `count` key columns are not less than ?1..?count.
std::string atLeastSql(const OrderSpec& order, std::size_t count);

}  // namespace reelbase::store
