#include "platform/store/navigation_sql.h"

#include "platform/store/sqlite_connection.h"

namespace reelbase::store {

namespace {

using sqlite::quoteName;

std::string parameter(std::size_t number) {
  return "?" + std::to_string(number);
}

// The condition of one seek: the first `equalCount` keys equal their parameters, and then the
// next key (or the rowid, once every key is equal) compares with `op` to its parameter.
struct Seek {
  std::size_t equalCount = 0;
  const char* op = nullptr;  // none: the equal keys alone
};

std::string whereClause(const OrderSpec& order, const Seek& seek) {
  std::vector<std::string> terms;
  for (std::size_t i = 0; i < seek.equalCount; ++i) {
    terms.push_back(quoteName(order.keys[i]) + " = " + parameter(i + 1));
  }
  if (seek.op) {
    bool onRowid = seek.equalCount == order.keys.size();
    std::string column = onRowid ? "rowid" : quoteName(order.keys[seek.equalCount]);
    terms.push_back(column + " " + seek.op + " " + parameter(seek.equalCount + 1));
  }
  std::string where;
  for (const auto& term : terms) where += (where.empty() ? " WHERE " : " AND ") + term;
  return where;
}

std::string orderClause(const OrderSpec& order, Direction direction) {
  const char* suffix = direction == Direction::Backward ? " DESC" : "";
  std::string clause = " ORDER BY ";
  for (const auto& key : order.keys) clause += quoteName(key) + suffix + ", ";
  return clause + "rowid" + suffix;
}

std::string oneRow(const OrderSpec& order, const Seek& seek, Direction direction) {
  std::string sql = "SELECT rowid";
  for (const auto& column : order.columns) sql += ", " + quoteName(column);
  sql += " FROM " + quoteName(order.table);
  if (!order.index.empty()) sql += " INDEXED BY " + quoteName(order.index);
  return sql + whereClause(order, seek) + orderClause(order, direction) + " LIMIT 1";
}

// The first row found by the seeks taken in turn: one statement, one read of the file.
std::string firstFound(const OrderSpec& order, const std::vector<Seek>& seeks,
                       Direction direction) {
  if (seeks.size() == 1) return oneRow(order, seeks.front(), direction);
  std::string sql;
  for (const auto& seek : seeks) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT * FROM (" + oneRow(order, seek, direction) + ")";
  }
  return sql + " LIMIT 1";
}

}  // namespace

std::string endRowSql(const OrderSpec& order, Direction direction) {
  return oneRow(order, Seek{}, direction);
}

std::string stepSql(const OrderSpec& order, Direction direction) {
  const char* op = direction == Direction::Forward ? ">" : "<";
  std::vector<Seek> seeks;
  for (std::size_t equal = order.keys.size() + 1; equal-- > 0;) seeks.push_back({equal, op});
  return firstFound(order, seeks, direction);
}

std::string equalSql(const OrderSpec& order, std::size_t count) {
  return oneRow(order, Seek{count, nullptr}, Direction::Forward);
}

std::string atLeastSql(const OrderSpec& order, std::size_t count) {
  std::vector<Seek> seeks{{count - 1, ">="}};
  for (std::size_t equal = count - 1; equal-- > 0;) seeks.push_back({equal, ">"});
  return firstFound(order, seeks, Direction::Forward);
}

}  // namespace reelbase::store
