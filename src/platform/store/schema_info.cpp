#include "platform/store/schema_info.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/base/text.h"

namespace reelbase::store::schema {

using sqlite::quoteName;
using sqlite::Statement;
using sqlite::StatementUse;

bool sameName(std::string_view a, std::string_view b) {
  // Equal when both upper-cased forms match, so "Title" and "TITLE" name the same thing.
  return platform::upperAscii(a) == platform::upperAscii(b);
}

std::optional<std::string> tableName(sqlite::Connection& connection, std::string_view table) {
  Statement query(connection,
                  "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE "
                  "NOCASE");
  query.bindText(1, table);
  StatementUse use(query);
  if (!query.step()) return std::nullopt;
  return std::string(query.columnText(0));
}

std::vector<ColumnInfo> tableColumns(sqlite::Connection& connection, std::string_view table) {
  // table_xinfo, unlike table_info, also lists hidden and generated columns, which the hidden
  // field marks; a missing table gives an empty list.
  Statement query(connection,
                  "SELECT name, type, \"notnull\", pk, hidden FROM pragma_table_xinfo(?1)");
  query.bindText(1, table);
  StatementUse use(query);
  std::vector<ColumnInfo> columns;
  while (query.step()) {
    columns.push_back({std::string(query.columnText(0)), std::string(query.columnText(1)),
                       query.columnInteger(2) != 0, query.columnInteger(3) != 0,
                       query.columnInteger(4) != 0});
  }
  return columns;
}

std::optional<IndexInfo> findIndex(sqlite::Connection& connection, std::string_view index) {
  Statement query(connection,
                  "SELECT name, tbl_name FROM sqlite_schema WHERE type = 'index' AND name = ?1 "
                  "COLLATE NOCASE");
  query.bindText(1, index);
  IndexInfo info;
  {
    // Each statement is reset at the end of its own block, before the next statement runs.
    StatementUse use(query);
    if (!query.step()) return std::nullopt;
    info.name = query.columnText(0);
    info.table = query.columnText(1);
  }
  Statement list(connection, "SELECT \"unique\" FROM pragma_index_list(?1) WHERE name = ?2");
  list.bindText(1, info.table);
  list.bindText(2, info.name);
  {
    StatementUse use(list);
    // An index missing from the list counts as not unique.
    info.unique = list.step() && list.columnInteger(0) != 0;
  }
  // Key columns come in index order by seqno; an expression key has no name, and columnText turns
  // that NULL into an empty entry.
  Statement columns(connection, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
  columns.bindText(1, info.name);
  StatementUse use(columns);
  while (columns.step()) info.columns.emplace_back(columns.columnText(0));
  return info;
}

std::string declaredType(const Column& column) {
  if (column.type == ColumnType::Integer) return "INTEGER";
  return "TEXT(" + std::to_string(column.width) + ")";
}

std::optional<Column> columnOf(std::string_view name, std::string_view declaredType) {
  auto type = platform::upperAscii(declaredType);
  if (type == "INTEGER") return Column{std::string(name), ColumnType::Integer, 0};
  std::string_view text = type;
  // Example: "text(30)" becomes "TEXT(30)", digits "30", width 30; "TEXT()", "TEXT(3a)", "TEXT(
  // 30)" and "TEXT(0)" give nothing, since from_chars takes no blanks or empty digits, every digit
  // must be read and the width must be positive.
  if (!text.starts_with("TEXT(") || !text.ends_with(")")) return std::nullopt;
  auto digits = text.substr(5, text.size() - 6);
  int width = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), width);
  if (error != std::errc() || end != digits.data() + digits.size() || width <= 0) {
    return std::nullopt;
  }
  return Column{std::string(name), ColumnType::Text, width};
}

std::string createTableSql(std::string_view table, const RowDefinition& definition) {
  std::string sql = "CREATE TABLE " + quoteName(table) + " (";
  for (std::size_t i = 0; i < definition.size(); ++i) {
    const auto& column = definition[i];
    if (i > 0) sql += ", ";
    // Every column is NOT NULL; for example, a Text column "title" of width 30 becomes "title"
    // TEXT(30) NOT NULL COLLATE RTRIM.
    sql += quoteName(column.name) + " " + declaredType(column) + " NOT NULL";
    // Values are kept without trailing blanks; RTRIM compares them as if padded.
    if (column.type == ColumnType::Text) sql += " COLLATE RTRIM";
  }
  return sql + ")";
}

std::string createIndexSql(std::string_view index, std::string_view table, bool unique,
                           const std::vector<std::string>& columns) {
  // For example, unique "by_title" on "films" with {"title"} gives CREATE UNIQUE INDEX "by_title"
  // ON "films" ("title").
  std::string sql = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
  sql += quoteName(index) + " ON " + quoteName(table) + " (";
  for (std::size_t i = 0; i < columns.size(); ++i)
    sql += (i > 0 ? ", " : "") + quoteName(columns[i]);
  return sql + ")";
}

}  // namespace reelbase::store::schema
