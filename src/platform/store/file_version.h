#pragma once

#include <cstdint>
#include <filesystem>

// A number the program keeps in a database file for itself (SQLite's user_version in the
// file's header), 0 in a file that never had one: which one-time updates the file has had. Each
// call is a connection of its own, used between the program's own transactions.
namespace reelbase::store {

std::int64_t fileVersion(const std::filesystem::path& file);
// A write transaction of its own (after the store's wait for a busy file).
void setFileVersion(const std::filesystem::path& file, std::int64_t version);

}  // namespace reelbase::store
