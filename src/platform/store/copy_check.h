#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/table_store.h"

// Judges a copy of a database (a backup) before anything is taken from it, reading it only.
namespace reelbase::store::check {

enum class CopyState {
  Ours,     // whole, made by this program, with every table asked for
  Missing,  // no such file
  Damaged,  // not whole: empty, torn, failing the integrity check, or left mid-change
  Foreign,  // not a database of this program (another program's file or database)
};

struct CopyReport {
  CopyState state = CopyState::Missing;
  std::string cause;      // why it is not ours, in SQLite's or the check's words
  std::int64_t rows = 0;  // the rows of the first table asked for, when the copy is ours
};

struct NamedTable {
  std::string_view name;
  const RowDefinition& definition;
};

// Looks at the file through a read-only connection: that it is there, an SQLite database
// marked as this program's, whole (the full integrity check when `thorough`), and holding each
// of `tables` with its columns. Never writes to the file or beside it.
CopyReport examineCopy(const std::filesystem::path& file, const std::vector<NamedTable>& tables,
                       bool thorough);

}  // namespace reelbase::store::check
