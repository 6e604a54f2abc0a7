#pragma once

#include <filesystem>
#include <string>

namespace reelbase::testing {

// What `sqlite3 FILE SQL` prints (standard output and error).
std::string sqlite(const std::filesystem::path& file, const std::string& sql);

bool sqliteAvailable();

}  // namespace reelbase::testing
