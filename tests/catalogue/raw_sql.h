#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// Direct SQLite access for the catalogue tests: filling a database with many rows in one
// transaction (the store syncs every insert), and looking at what the file holds.
namespace reelbase::catalogue::testing {

// Every row of the statements' results, each row's columns joined with '|'.
std::vector<std::string> querySql(const std::filesystem::path& file, std::string_view sql);

// Another program's open transaction on the file, begun with `begin` ("BEGIN EXCLUSIVE",
// "BEGIN IMMEDIATE") and held until the object goes (or release()), as an sqlite3 shell
// holding a change would keep it.
class HeldLock {
 public:
  HeldLock(const std::filesystem::path& file, const char* begin);
  ~HeldLock();
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  void release();

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace reelbase::catalogue::testing
