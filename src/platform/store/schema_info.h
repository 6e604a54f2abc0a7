#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/sqlite_connection.h"
#include "platform/store/table_store.h"

// What the database file says about its tables and indexes, and the SQL that this store writes
// for them. Names of tables, indexes and columns are matched without regard to case.
namespace reelbase::store::schema {

bool sameName(std::string_view a, std::string_view b);

struct ColumnInfo {
  std::string name;
  std::string declaredType;
  bool notNull = false;
  bool primaryKey = false;
  bool hidden = false;  // generated or hidden columns
};

// The table's name as the file spells it, when it exists.
std::optional<std::string> tableName(sqlite::Connection& connection, std::string_view table);
std::vector<ColumnInfo> tableColumns(sqlite::Connection& connection, std::string_view table);

struct IndexInfo {
  std::string name;  // as the file spells it
  std::string table;
  bool unique = false;
  std::vector<std::string> columns;  // empty entries stand for expressions
};

std::optional<IndexInfo> findIndex(sqlite::Connection& connection, std::string_view index);

// The declared type this store gives a column: TEXT(width) or INTEGER.
std::string declaredType(const Column& column);
// The column a declared type and name stand for, when it is one of this store's types.
std::optional<Column> columnOf(std::string_view name, std::string_view declaredType);

std::string createTableSql(std::string_view table, const RowDefinition& definition);
std::string createIndexSql(std::string_view index, std::string_view table, bool unique,
                           const std::vector<std::string>& columns);

}  // namespace reelbase::store::schema
