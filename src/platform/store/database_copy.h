#pragma once

#include <filesystem>
#include <string>

#include "platform/files/atomic_file.h"
#include "platform/files/copy_file.h"
#include "platform/store/sqlite_connection.h"

// Copies of a whole database file made through SQLite's online backup, which reads one
// consistent snapshot: an interrupted transaction of another program is rolled back first, and
// writers wait while the pages are read. A byte copy of the file would take half-written pages.
namespace reelbase::store {

struct CopyOptions {
  // The copy must pass the full integrity check (every page read) before it replaces anything.
  bool checkIntegrity = true;
  // The copy must also be a database of ours (application id, tables of this store's kind).
  bool requireOurs = false;
  // The copy takes the source file's time of last change, so that it tells when its contents
  // last changed rather than when it was copied.
  bool keepChangeTime = true;
};

// A new version of `destination` built from a database: written to a hidden temporary file
// beside the destination through the online backup and checked; commit() syncs it and renames
// it over the destination. Without a commit the temporary file is removed and the destination
// is untouched. Failures are run-time errors naming the files by `names` (a full disk is 61).
class DatabaseCopy {
 public:
  // Reads the source through a connection of its own, opened for writing so that SQLite can
  // roll back a transaction that another program left unfinished.
  DatabaseCopy(const std::filesystem::path& source, const std::filesystem::path& destination,
               const platform::CopyNames& names, CopyOptions options = {});
  // Reads the source through an open connection (one that already holds the file's lock).
  DatabaseCopy(sqlite::Connection& source, const std::filesystem::path& destination,
               const platform::CopyNames& names, CopyOptions options = {});

  void commit();
  // See AtomicFile::prepare.
  const std::filesystem::path& prepare() { return output_.prepare(); }

 private:
  void build(sqlite::Connection& source, const platform::CopyNames& names, CopyOptions options);

  std::filesystem::path source_;
  platform::AtomicFile output_;
};

// Copies the database `source` over `destination` in one go (see DatabaseCopy).
void copyDatabase(const std::filesystem::path& source, const std::filesystem::path& destination,
                  const platform::CopyNames& names, CopyOptions options = {});

}  // namespace reelbase::store
