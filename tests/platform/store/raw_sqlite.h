#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Direct SQLite access for the store's tests: building files the store did not make, and
// looking at what the store wrote, without going through the code under test.
namespace reelbase::testing {

void executeSql(const std::filesystem::path& file, std::string_view sql);

// Every row of a query, each row's columns joined with '|'.
std::vector<std::string> queryRows(const std::filesystem::path& file, std::string_view sql);

}  // namespace reelbase::testing
