#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Direct SQLite access for the catalogue tests: filling a database with many rows in one
// transaction (the store syncs every insert), and looking at what the file holds.
namespace reelbase::catalogue::testing {

// Every row of the statements' results, each row's columns joined with '|'.
std::vector<std::string> querySql(const std::filesystem::path& file, std::string_view sql);

}  // namespace reelbase::catalogue::testing
