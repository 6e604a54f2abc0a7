/*
 * Checks that the store refuses REELBASE.DB files it did not make or that are damaged. Opening
 * such a file must fail with DatabaseNotOurs, name the file and give a cause, without changing a
 * byte or leaving a journal. Further tests cover damage made after a good open, damage in a page
 * no read reaches (which must still stop the first write), an empty file (taken as a new database)
 * and a file that may not be read (reported as an access failure).
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "film_store.h"
#include "platform/base/runtime_error.h"
#include "support/sqlite_dump.h"

namespace reelbase::testing {
namespace {

using platform::RuntimeError;
using store::ColumnType;
namespace err = platform::error;

// A file of the store's own making with enough rows to span many pages.
void makeOurs(const std::filesystem::path& file, const store::RowDefinition& definition) {
  store::Database database(file);
  database.open(1, "Films", definition);
  database.createIndex("TitleIndex", "Films", false, {"MovieTitle"});
  database.closeAll();
  // A definition with another column count gets only the table and index, because the insert below
  // supplies exactly four values.
  if (definition.size() != filmDefinition().size()) return;
  // Inserts 400 rows. Since 7919 shares no factor with 1000, id * 7919 % 1000 gives each row a
  // distinct title out of insertion order, so the title index does not follow rowid order.
  sqlExecute(file,
             "WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM n WHERE id < 400) "
             "INSERT INTO Films SELECT 'DRAMA', 'TITLE NUMBER ' || (id * 7919 % 1000), id, '' "
             "FROM n");
}

void overwrite(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
  auto content = readBytes(file);
  // replace keeps the file size when the bytes fit inside it, so the damage is in place rather
  // than appended.
  content.replace(offset, bytes.size(), bytes);
  writeBytes(file, content);
}

struct ForeignCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};

const ForeignCase foreignCases[] = {
    {"a text file", [](auto& file) { writeBytes(file, "Casablanca,Drama,1942\r\n"); }},
    {"random bytes",
     [](auto& file) {
       std::string bytes(8192, '\0');
       // A fixed byte pattern rather than random bytes, so any failure repeats exactly.
       for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
       writeBytes(file, bytes);
     }},
    {"SQLite with other tables",
     [](auto& file) {
       sqlExecute(file,
                  "CREATE TABLE Customers (id INTEGER PRIMARY KEY, name TEXT);"
                  "INSERT INTO Customers (name) VALUES ('Smith')");
     }},
    {"SQLite with the same tables made by another program",
     [](auto& file) {
       // The table matches the store's columns, but the file was made outside the store and must
       // still be refused.
       sqlExecute(file,
                  "CREATE TABLE Films (CATEGORY TEXT(10) NOT NULL COLLATE RTRIM, MOVIETITLE "
                  "TEXT(40) NOT NULL COLLATE RTRIM, ID INTEGER NOT NULL, ACTOR TEXT(20) NOT NULL "
                  "COLLATE RTRIM)");
     }},
    {"ours with another table added",
     [](auto& file) {
       makeOurs(file, filmDefinition());
       sqlExecute(file, "CREATE TABLE Extra (note TEXT)");
     }},
    {"ours with a trigger added",
     [](auto& file) {
       makeOurs(file, filmDefinition());
       sqlExecute(file, "CREATE TRIGGER T AFTER INSERT ON Films BEGIN DELETE FROM Films; END");
     }},
    {"our table with other columns",
     [](auto& file) {
       makeOurs(file, {{"CATEGORY", ColumnType::Text, 10}, {"MOVIETITLE", ColumnType::Text, 40}});
     }},
    {"our table with a wider column",
     [](auto& file) {
       auto definition = filmDefinition();
       // Only MOVIETITLE differs, 50 instead of 40, so the width alone must be enough to reject
       // the file.
       definition[1].width = 50;
       makeOurs(file, definition);
     }},
    {"a truncated file",
     [](auto& file) {
       makeOurs(file, filmDefinition());
       std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"a damaged page",
     [](auto& file) {
       makeOurs(file, filmDefinition());
       // Overwrites 2000 bytes from offset 12296, inside the rows written by makeOurs.
       overwrite(file, 4096 * 3 + 8, std::string(2000, '\x5A'));
     }},
};

TEST(StoreForeignFile, IsNeverWrittenAndOpeningItNamesTheFileAndTheCause) {
  for (const auto& c : foreignCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto file = dir / "REELBASE.DB";
    c.make(file);
    auto before = readBytes(file);
    // Constructing the Database does not fail; the refusal is expected from open.
    store::Database database(file);
    try {
      database.open(1, "Films", filmDefinition());
      ADD_FAILURE() << "opened";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), err::DatabaseNotOurs);
      EXPECT_EQ(error.subject(), "REELBASE.DB");
      EXPECT_FALSE(error.cause().empty());
    }
    // Byte equality shows the file was never written. No journal file shows no write was begun
    // either.
    database.closeAll();
    EXPECT_TRUE(readBytes(file) == before);
    EXPECT_FALSE(dir.exists("REELBASE.DB-journal"));
  }
}

// Two clean opens succeed, yet the same Database refuses the file once it is damaged, so a verdict
// from an earlier open is not reused.
TEST(StoreForeignFile, AFileDamagedSinceTheLastOpenIsFoundOut) {
  TempDir dir;
  auto file = dir / "REELBASE.DB";
  makeOurs(file, filmDefinition());
  store::Database database(file);
  database.open(1, "Films", filmDefinition());
  database.closeAll();
  database.open(1, "Films", filmDefinition());  // unchanged: opens again
  database.closeAll();

  overwrite(file, 4096 * 3 + 8, std::string(2000, '\x5A'));
  auto before = readBytes(file);
  try {
    database.open(1, "Films", filmDefinition());
    FAIL() << "opened";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), err::DatabaseNotOurs);
  }
  EXPECT_TRUE(readBytes(file) == before);
}

// The page check runs beside the program after the open; the first write waits for its verdict.
TEST(StoreForeignFile, AFileDamagedWhereNoReadLooksIsNeverWritten) {
  TempDir dir;
  auto file = dir / "REELBASE.DB";
  makeOurs(file, filmDefinition());
  store::Database database(file);
  database.open(1, "Films", filmDefinition());
  database.closeAll();
  // The change comes from outside the store after its last open, before the damage near the file's
  // end is made.
  sqlExecute(file, "UPDATE Films SET Actor = 'x' WHERE id = 1");  // another program's change
  overwrite(file, std::filesystem::file_size(file) - 4096 + 8, std::string(2000, '\x5A'));
  auto before = readBytes(file);
  // Two attempts show the refusal holds on a reopen as well, and neither attempt writes anything.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      auto& films = database.open(1, "Films", filmDefinition());
      // The insert is where the refusal is expected, since the first write waits for the page
      // check.
      films.insert(film("DRAMA", "NEW", 9999));
      FAIL() << "written";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code(), err::DatabaseNotOurs);
    }
    database.closeAll();
  }
  EXPECT_TRUE(readBytes(file) == before);
}

// An empty file holds no data to protect, so the store builds a new database in it. The check
// compares the application id with the store's constant.
TEST(StoreForeignFile, AnEmptyFileIsTakenAsANewDatabase) {
  TempDir dir;
  dir.write("REELBASE.DB", "");
  store::Database database(dir / "REELBASE.DB");
  database.open(1, "Films", filmDefinition()).insert(film("DRAMA", "ALIEN", 1));
  database.closeAll();
  EXPECT_EQ(sqlRows(dir / "REELBASE.DB", "SELECT MOVIETITLE FROM Films"),
            std::vector<std::string>{"ALIEN"});
  EXPECT_EQ(sqlRows(dir / "REELBASE.DB", "PRAGMA application_id"),
            std::vector<std::string>{std::to_string(0x5245454C)});
}

// A catalogue that may not be read (mode 000) is reported as such, not as a file of another
// kind. Root reads any file: the open runs as the user "nobody" then.
TEST(StoreForeignFile, AFileThatMayNotBeReadSaysSo) {
  TempDir dir;
  auto file = dir / "REELBASE.DB";
  makeOurs(file, filmDefinition());
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // The user is switched only when running as root and seteuid succeeds. Otherwise the test keeps
  // the current user, which mode 000 already blocks.
  bool switched = ::geteuid() == 0 && ::seteuid(65534) == 0;
  // raised starts with code 0, so the expectations fail if the open threw nothing.
  RuntimeError raised(0, "");
  try {
    store::Database database(file);
    database.open(1, "Films", filmDefinition());
  } catch (const RuntimeError& error) {
    raised = error;
  }
  if (switched) {
    // Root is restored before the expectations run, so later tests keep their privileges even if
    // these fail.
    ASSERT_EQ(::seteuid(0), 0);
  }
  EXPECT_EQ(raised.code(), err::PathFileAccess);
  EXPECT_EQ(raised.subject(), "REELBASE.DB");
  // The cause is the system's message for a refused read, which sets this apart from a file of
  // another kind.
  EXPECT_EQ(raised.cause(), "Permission denied");
}

}  // namespace
}  // namespace reelbase::testing
