#include "platform/store/table_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/base/runtime_error.h"
#include "platform/store/open_file.h"
#include "platform/store/page_check.h"
#include "platform/store/schema_info.h"
#include "platform/store/sqlite_table.h"

namespace reelbase::store {

namespace {

using platform::RuntimeError;
namespace err = platform::error;

// What identifies the file's contents as last seen: when it is unchanged on the next open, the
// check that reads every page need not run again.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

}  // namespace

struct Database::State {
  std::filesystem::path file;
  Sync sync = Sync::Full;
  std::unique_ptr<OpenFile> open;
  std::map<int, std::unique_ptr<SqliteTable>> tables;
  std::map<int, std::uint64_t> openNumbers;  // of the tables open now, by handle
  std::uint64_t opens = 0;
  std::optional<FileStamp> checked;  // the file as it was when last found to be ours
  std::uint64_t commitsBefore = 0;   // by the connections closed so far
  // The page check of the file as it was when first opened (or changed by another program);
  // the first write waits for it. A file found damaged stays refused while it is unchanged.
  std::unique_ptr<PageCheck> pageCheck;
  std::optional<FileStamp> damaged;
  std::string damage;

  void refuseDamaged() {
    throw RuntimeError(err::DatabaseNotOurs, file.filename().string(), damage);
  }

  void awaitPageCheck() {
    if (!pageCheck) return;
    damage = pageCheck->verdict();
    pageCheck.reset();
    if (damage.empty()) return;
    damaged = stampOf(file);
    refuseDamaged();
  }

  OpenFile& connect() {
    if (!open) {
      auto parent = file.parent_path();
      if (!parent.empty() && !std::filesystem::is_directory(parent)) {
        throw RuntimeError(err::PathNotFound, file.filename().string(),
                           "no directory " + parent.string());
      }
      auto stamp = stampOf(file);
      if (stamp && damaged && *stamp == *damaged) refuseDamaged();
      bool unchecked = !stamp || !checked || !(*stamp == *checked);
      // The page check runs beside the program, not before its first screen; after an unclean
      // end (a hot journal) the open itself checks every page before anything is read.
      open = std::make_unique<OpenFile>(file, false, sync == Sync::Full);
      if (unchecked && stamp && stamp->size > 0) {
        pageCheck.reset();  // a check of the file as it was before is of no use
        pageCheck = std::make_unique<PageCheck>(file);
      }
      open->guardWrites([this] { awaitPageCheck(); });
    }
    return *open;
  }

  void close() {
    tables.clear();
    if (!open) return;
    commitsBefore += open->commits();
    open.reset();
    checked = stampOf(file);
  }
};

Database::Database(std::filesystem::path file, Sync sync) : state_(std::make_unique<State>()) {
  state_->file = std::move(file);
  state_->sync = sync;
}

Database::~Database() = default;

Table& Database::open(int handle, std::string_view table, const RowDefinition& definition) {
  auto& file = state_->connect();
  file.settle();
  state_->tables.erase(handle);
  try {
    file.openTable(table, definition);
  } catch (...) {
    // A file found not to be ours is let go at once, and not taken as checked (unless a write
    // together is running on it: that one ends first, and lets the failure through).
    if (state_->tables.empty() && !file.writingTogether()) {
      state_->commitsBefore += state_->open->commits();
      state_->open.reset();
    }
    throw;
  }
  auto name = schema::tableName(file.connection(), table).value_or(std::string(table));
  auto& opened = state_->tables[handle];
  opened = std::make_unique<SqliteTable>(file, name, definition);
  state_->openNumbers[handle] = ++state_->opens;
  return *opened;
}

Table& Database::table(int handle) {
  auto found = state_->tables.find(handle);
  if (found == state_->tables.end()) {
    throw RuntimeError(err::IllegalFunctionCall, state_->file.filename().string(),
                       "no table open as " + std::to_string(handle));
  }
  return *found->second;
}

void Database::close(int handle) {
  state_->tables.erase(handle);
}

std::uint64_t Database::openNumber(int handle) const {
  if (!isOpen(handle)) return 0;
  auto found = state_->openNumbers.find(handle);
  return found == state_->openNumbers.end() ? 0 : found->second;
}

bool Database::isOpen(int handle) const {
  return state_->tables.contains(handle);
}

void Database::createIndex(std::string_view name, std::string_view table, bool unique,
                           const std::vector<std::string>& columns) {
  auto& file = state_->connect();
  file.settle();
  auto fail = [&](const std::string& cause) -> void {
    throw RuntimeError(err::IllegalFunctionCall, file.connection().fileName(), cause);
  };
  auto tableName = schema::tableName(file.connection(), table);
  if (!tableName) fail("no table " + std::string(table) + " for index " + std::string(name));
  if (columns.empty() || columns.size() > 2) fail("an index has one or two columns");
  auto tableColumns = schema::tableColumns(file.connection(), *tableName);
  std::vector<std::string> keys;
  for (const auto& column : columns) {
    auto found = std::find_if(tableColumns.begin(), tableColumns.end(), [&](const auto& info) {
      return schema::sameName(info.name, column);
    });
    if (found == tableColumns.end()) fail("no column " + column + " in " + *tableName);
    keys.push_back(found->name);
  }
  if (auto existing = schema::findIndex(file.connection(), name)) {
    bool same = schema::sameName(existing->table, *tableName) && existing->unique == unique &&
                existing->columns == keys;
    if (!same) fail("index " + existing->name + " exists with other columns");
    return;
  }
  file.write(file.rowCountOf(*tableName), 0, [&] {
    file.connection().execute(schema::createIndexSql(name, *tableName, unique, keys));
  });
}

bool Database::canChange() const {
  auto writable = [](const std::filesystem::path& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  };
  auto directory = state_->file.parent_path();
  if (directory.empty()) directory = ".";
  std::error_code error;
  bool exists = std::filesystem::exists(state_->file, error);
  return writable(directory) && (!exists || writable(state_->file));
}

bool Database::hasIndex(std::string_view name) {
  auto& file = state_->connect();
  file.settle();
  return schema::findIndex(file.connection(), name).has_value();
}

void Database::writeTogether(const std::function<void()>& work) {
  state_->connect().writeTogether(work);
}

void Database::checkpoint() {
  // Every change was committed, and synced to the disk, before its call returned; there is
  // nothing left to write. A read in progress ends here.
  if (state_->open) state_->open->settle();
}

std::uint64_t Database::commits() const {
  return state_->commitsBefore + (state_->open ? state_->open->commits() : 0);
}

void Database::closeAll() {
  state_->close();
}

const std::filesystem::path& Database::file() const {
  return state_->file;
}

OpenFile& Database::openFile() {
  return state_->connect();
}

}  // namespace reelbase::store
