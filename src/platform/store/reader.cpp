#include "platform/store/reader.h"

#include <sqlite3.h>

#include <fstream>

namespace reelbase::store {

namespace {

using sqlite::quoteName;
using sqlite::Statement;
using sqlite::StatementUse;

std::string parameter(std::size_t number) {
  return "?" + std::to_string(number);
}

std::string selectColumns(const ReadSpec& spec) {
  std::string sql = "SELECT rowid";
  for (const auto& column : spec.columns) sql += ", " + quoteName(column);
  return sql + " FROM " + quoteName(spec.table);
}

std::string orderClause(const ReadSpec& spec) {
  std::string clause = " ORDER BY ";
  for (const auto& key : spec.orderKeys) clause += quoteName(key) + ", ";
  return clause + "rowid";
}

// The rows after ?1..?n (keys) and ?n+1 (rowid). The keys alone are compared as one row value
// too, so that SQLite seeks its index to the row itself and walks on from there: a seek on the
// leading key alone would walk again every row before it that shares that key, on every read.
std::string afterClause(const ReadSpec& spec) {
  auto keys = spec.orderKeys.size();
  if (keys == 0) return " WHERE rowid > ?1";
  std::string columns, values;
  for (std::size_t i = 0; i < keys; ++i) {
    columns += (i > 0 ? ", " : "") + quoteName(spec.orderKeys[i]);
    values += (i > 0 ? ", " : "") + parameter(i + 1);
  }
  return " WHERE (" + columns + ") >= (" + values + ") AND (" + columns + ", rowid) > (" + values +
         ", " + parameter(keys + 1) + ")";
}

// The row's values after its rowid, into `values` (one vector serves every row of a read).
void readValues(const Statement& statement, std::vector<std::string_view>& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = statement.columnText(static_cast<int>(i) + 1);
}

std::vector<std::string_view> valuesOf(const Statement& statement, std::size_t count) {
  std::vector<std::string_view> values(count);
  readValues(statement, values);
  return values;
}

}  // namespace

// The filtered read in progress: its filter, where it stands and when it must stop.
struct Reader::FilteredRead {
  const Filter& filter;
  After& after;
  std::chrono::steady_clock::time_point deadline;
  std::vector<std::string_view> values;
};

namespace {

constexpr const char* KeepFunction = "reelbase_keep";

std::string_view textOf(sqlite3_value* value) {
  auto bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
  if (!bytes) return {};
  return {bytes, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

}  // namespace

// reelbase_keep(rowid, key, filter columns...): notes the row as looked at and asks the filter.
void Reader::keepRow(sqlite3_context* context, int count, sqlite3_value** arguments) {
  auto* read = static_cast<Reader*>(sqlite3_user_data(context))->filtering_;
  if (!read) return sqlite3_result_int(context, 0);
  read->after.rowid = sqlite3_value_int64(arguments[0]);
  read->after.keys[0].assign(textOf(arguments[1]));
  read->values.resize(static_cast<std::size_t>(count - 2));
  for (int i = 2; i < count; ++i)
    read->values[static_cast<std::size_t>(i - 2)] = textOf(arguments[i]);
  sqlite3_result_int(context, read->filter.keep(read->values) ? 1 : 0);
}

// Stops a filtered read whose time is up (SQLite calls it every few hundred steps).
int Reader::checkDeadline(void* reader) {
  auto* read = static_cast<Reader*>(reader)->filtering_;
  return read && std::chrono::steady_clock::now() > read->deadline ? 1 : 0;
}

Reader::Reader(const std::filesystem::path& file)
    : connection_(
          std::make_unique<sqlite::Connection>(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX)) {
  sqlite3_create_function(connection_->handle(), KeepFunction, -1, SQLITE_UTF8, this, keepRow,
                          nullptr, nullptr);
}

Reader::~Reader() {
  statements_.clear();  // before the connection
}

Statement& Reader::statement(const std::string& sql) {
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    found = statements_.emplace(sql, Statement(*connection_, sql)).first;
  }
  return found->second;
}

bool Reader::read(const ReadSpec& spec, const std::optional<After>& after, const Visit& visit) {
  auto sql = selectColumns(spec) + (after ? afterClause(spec) : "") + orderClause(spec);
  auto& query = statement(sql);
  StatementUse use(query);
  if (after) {
    for (std::size_t i = 0; i < after->keys.size(); ++i) {
      query.bindText(static_cast<int>(i) + 1, after->keys[i]);
    }
    query.bindInteger(static_cast<int>(after->keys.size()) + 1, after->rowid);
  }
  std::vector<std::string_view> values(spec.columns.size());
  while (query.step()) {
    readValues(query, values);
    if (!visit(query.columnInteger(0), values)) return false;
  }
  return true;
}

bool Reader::readFiltered(const ReadSpec& spec, const Filter& filter, After& after,
                          std::chrono::steady_clock::time_point deadline, const Visit& visit) {
  const auto& key = quoteName(spec.orderKeys.at(0));
  std::string sql = selectColumns(spec) + " WHERE " + key + " >= ?1 AND (" + key +
                    ", rowid) > (?1, ?2) AND " + KeepFunction + "(rowid, " + key;
  for (const auto& column : filter.columns) sql += ", " + quoteName(column);
  sql += ") ORDER BY " + key + ", rowid";
  auto& query = statement(sql);
  StatementUse use(query);
  query.bindText(1, after.keys.at(0));
  query.bindInteger(2, after.rowid);
  FilteredRead read{filter, after, deadline, {}};
  filtering_ = &read;
  sqlite3_progress_handler(connection_->handle(), 500, checkDeadline, this);
  struct Done {
    Reader& reader;
    ~Done() {
      sqlite3_progress_handler(reader.connection_->handle(), 0, nullptr, nullptr);
      reader.filtering_ = nullptr;
    }
  } done{*this};
  while (true) {
    auto row = query.stepUnlessInterrupted();
    if (!row) return false;
    if (!*row) return true;
    if (!visit(query.columnInteger(0), valuesOf(query, spec.columns.size()))) return false;
  }
}

std::optional<std::vector<std::string>> Reader::row(const ReadSpec& spec, std::int64_t rowid) {
  auto& query = statement(selectColumns(spec) + " WHERE rowid = ?1");
  StatementUse use(query);
  query.bindInteger(1, rowid);
  if (!query.step()) return std::nullopt;
  auto values = valuesOf(query, spec.columns.size());
  return std::vector<std::string>(values.begin(), values.end());
}

std::optional<std::int64_t> Reader::rowsBefore(std::string_view table, std::string_view index,
                                               const std::vector<std::string>& keys,
                                               std::int64_t rowid) {
  // The row's keys, then the rows before it: those with a smaller first key, those with the same
  // first key and a smaller second, ..., those with every key the same and a smaller rowid.
  // Each part is one range of the index, counted there.
  ReadSpec spec{std::string(table), keys, {}};
  auto key = row(spec, rowid);
  if (!key) return std::nullopt;
  std::string sql = "SELECT 0";
  auto from = " FROM " + quoteName(table) + " INDEXED BY " + quoteName(index) + " WHERE ";
  for (std::size_t part = 0; part <= keys.size(); ++part) {
    std::string where;
    for (std::size_t i = 0; i < part; ++i)
      where += quoteName(keys[i]) + " = " + parameter(i + 1) + " AND ";
    where += part < keys.size() ? quoteName(keys[part]) + " < " + parameter(part + 1)
                                : "rowid < " + parameter(keys.size() + 1);
    sql += " + (SELECT count(*)" + from + where + ")";
  }
  auto& query = statement(sql);
  StatementUse use(query);
  for (std::size_t i = 0; i < keys.size(); ++i) query.bindText(static_cast<int>(i) + 1, (*key)[i]);
  query.bindInteger(static_cast<int>(keys.size()) + 1, rowid);
  query.step();
  return query.columnInteger(0);
}

std::int64_t Reader::dataVersion() {
  auto& query = statement("PRAGMA data_version");
  StatementUse use(query);
  query.step();
  return query.columnInteger(0);
}

std::uint32_t fileChangeCounter(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[28] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  return std::uint32_t{header[24]} << 24 | std::uint32_t{header[25]} << 16 |
         std::uint32_t{header[26]} << 8 | std::uint32_t{header[27]};
}

}  // namespace reelbase::store
