#include "platform/store/navigation_sql.h"

#include <string_view>

#include "platform/store/sqlite_connection.h"

namespace reelbase::store {

namespace {

using sqlite::quoteName;

std::string parameter(std::size_t number) {
  std::string text = "?";
  return text += std::to_string(number);
}

// The condition of one seek: the leading `count` keys compare with `op` to ?1..?count, as one
// row value (which SQLite seeks in the index); with `rowid`, every key equals its parameter
// and the rowid compares with `op` to the parameter after the keys; with `lastOnly`, the leading
// `count` - 1 keys equal their parameters and the key after them compares with `op`.
struct Seek {
  std::size_t count = 0;
  const char* op = "=";
  bool rowid = false;
  bool lastOnly = false;
};

std::string whereClause(const OrderSpec& order, const Seek& seek) {
  if (seek.lastOnly) {
    std::string where;
    for (std::size_t i = 0; i < seek.count; ++i) {
      const char* op = i + 1 < seek.count ? "=" : seek.op;
      where += (i > 0 ? " AND " : " WHERE ") + quoteName(order.keys[i]) + " " + op + " " +
               parameter(i + 1);
    }
    return where;
  }
  if (seek.rowid) {
    std::string where = " WHERE ";
    for (std::size_t i = 0; i < order.keys.size(); ++i) {
      where += quoteName(order.keys[i]) + " = " + parameter(i + 1) + " AND ";
    }
    return where + "rowid " + seek.op + " " + parameter(order.keys.size() + 1);
  }
  if (seek.count == 0) return "";
  std::string columns, values;
  for (std::size_t i = 0; i < seek.count; ++i) {
    columns += (i > 0 ? ", " : "") + quoteName(order.keys[i]);
    values += (i > 0 ? ", " : "") + parameter(i + 1);
  }
  if (seek.count > 1 && std::string_view(seek.op) != "=") {
    return " WHERE (" + columns + ") " + seek.op + " (" + values + ")";
  }
  std::string where;
  for (std::size_t i = 0; i < seek.count; ++i) {
    where += (i > 0 ? " AND " : " WHERE ") + quoteName(order.keys[i]) + " " + seek.op + " " +
             parameter(i + 1);
  }
  return where;
}

std::string orderClause(const OrderSpec& order, Direction direction) {
  const char* suffix = direction == Direction::Backward ? " DESC" : "";
  std::string clause = " ORDER BY ";
  for (const auto& key : order.keys) clause += quoteName(key) + suffix + ", ";
  return clause + "rowid" + suffix;
}

// The rows of the seek in the order's index, in order: their rowids alone (read from the index),
// or the whole rows.
std::string rowsSql(const OrderSpec& order, const Seek& seek, Direction direction, bool rowidOnly) {
  std::string sql = "SELECT rowid";
  if (!rowidOnly) {
    for (const auto& column : order.columns) sql += ", " + quoteName(column);
  }
  sql += " FROM " + quoteName(order.table);
  if (!order.index.empty()) sql += " INDEXED BY " + quoteName(order.index);
  return sql + whereClause(order, seek) + orderClause(order, direction);
}

// The first row of the seek.
std::string seekSql(const OrderSpec& order, const Seek& seek, Direction direction, bool rowidOnly) {
  return rowsSql(order, seek, direction, rowidOnly) + " LIMIT 1";
}

const char* stepOperator(Direction direction) {
  return direction == Direction::Forward ? ">" : "<";
}

std::string oneRow(const OrderSpec& order, const Seek& seek, Direction direction) {
  return seekSql(order, seek, direction, false);
}

}  // namespace

std::string endRowSql(const OrderSpec& order, Direction direction) {
  return oneRow(order, Seek{}, direction);
}

std::string stepSql(const OrderSpec& order, Direction direction) {
  const char* op = stepOperator(direction);
  Seek sameKey{0, op, true};
  if (order.keys.empty()) return oneRow(order, sameKey, direction);
  // Both seeks read only the index; the row is read once, for the rowid that was found.
  Seek laterKey{order.keys.size(), op, false};
  std::string sql = "SELECT rowid";
  for (const auto& column : order.columns) sql += ", " + quoteName(column);
  return sql + " FROM " + quoteName(order.table) + " WHERE rowid = coalesce((" +
         seekSql(order, sameKey, direction, true) + "), (" +
         seekSql(order, laterKey, direction, true) + "))";
}

std::size_t scanParts(const OrderSpec& order) {
  return order.keys.size() + 1;
}

std::string scanSql(const OrderSpec& order, Direction direction, std::size_t part) {
  const char* op = stepOperator(direction);
  Seek seek = part == 0 ? Seek{0, op, true} : Seek{order.keys.size() + 1 - part, op, false, true};
  return rowsSql(order, seek, direction, false);
}

std::string equalSql(const OrderSpec& order, std::size_t count) {
  return oneRow(order, Seek{count, "=", false}, Direction::Forward);
}

std::string atLeastSql(const OrderSpec& order, std::size_t count) {
  return oneRow(order, Seek{count, ">=", false}, Direction::Forward);
}

}  // namespace reelbase::store
