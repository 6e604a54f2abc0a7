#pragma once

#include <filesystem>

#include "platform/store/sqlite_connection.h"
#include "platform/store/table_store.h"

// Decides whether a database file is one of ours before anything is written to it. A file that
// is not raises RuntimeError(DatabaseNotOurs) naming the file and the cause.
namespace reelbase::store::check {

// The value in the file header's application id that marks the file as Reelbase's.
inline constexpr int ApplicationId = 0x5245454C;  // "REEL"

enum class FileState {
  New,            // missing, empty, or an SQLite file with nothing in it
  Ours,           // passed every check
  NeedsRecovery,  // an interrupted transaction must be rolled back before it can be read
};

// True when the file begins with SQLite's header.
bool hasSqliteHeader(const std::filesystem::path& file);

// Looks at the file through a read-only connection. `thorough` adds the full page check,
// which reads the whole file.
FileState inspectFile(const std::filesystem::path& file, bool thorough);

// The same checks on an open connection (reads only). Returns false for an empty file.
bool checkContents(sqlite::Connection& connection, bool thorough);

// True when the table exists with exactly the columns of the definition, false when it does
// not exist; a table with other columns is not ours.
bool checkTable(sqlite::Connection& connection, std::string_view table,
                const RowDefinition& definition);

}  // namespace reelbase::store::check
