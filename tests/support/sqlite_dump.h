#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Plain SQLite access for tests that look at catalogue files made by the code under test.
namespace reelbase::testing {

// Every row of a query, each row's columns joined with '|' (a missing file is created empty).
std::vector<std::string> sqlRows(const std::filesystem::path& file, std::string_view sql);

// Runs statements on the file (building fixtures the code under test did not make).
void sqlExecute(const std::filesystem::path& file, std::string_view sql);

// What the file holds, schema and rows: two files with the same dump hold the same catalogue,
// whatever their bytes.
std::string dumpDatabase(const std::filesystem::path& file);

// The result of PRAGMA integrity_check ("ok" for a whole file).
std::string integrityOf(const std::filesystem::path& file);

}  // namespace reelbase::testing
