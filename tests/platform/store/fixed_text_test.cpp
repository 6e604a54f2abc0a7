#include "platform/store/fixed_text.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>

#include "platform/base/runtime_error.h"
#include "platform/store/sqlite_connection.h"

namespace reelbase::store {
namespace {

struct TextCase {
  std::string value;
  int width;
  std::string stored;
  std::string padded;
};

TEST(StoreFixedText, CutsInCellsKeepsTrimmedAndPadsOnReading) {
  const TextCase cases[] = {
      {"", 3, "", "   "},
      {"AB", 3, "AB", "AB "},
      {"ABC", 3, "ABC", "ABC"},
      {"ABCD", 3, "ABC", "ABC"},
      {"A  ", 3, "A", "A  "},
      {"A    B", 3, "A", "A  "},
      {" A", 3, " A", " A "},
      {"ÄÖÜß", 3, "ÄÖÜ", "ÄÖÜ"},
      {"Ä", 3, "Ä", "Ä  "},
      {"€uro", 2, "€u", "€u"},
      // Wide characters take two cells; one that would not fit whole leaves a blank.
      {"卧虎藏龙", 8, "卧虎藏龙", "卧虎藏龙"},
      {"卧虎藏龙", 5, "卧虎", "卧虎 "},
      {"A卧虎", 2, "A", "A "},
      {"🎬 LEON", 4, "🎬 L", "🎬 L"},
      // A combining mark stays with its character and takes no cell.
      {"AME\u0301LIE", 4, "AME\u0301L", "AME\u0301L"},
      {"AME\u0301", 3, "AME\u0301", "AME\u0301"},
      {"E\u0301\u0301", 2, "E\u0301\u0301", "E\u0301\u0301 "},
      // A stray byte counts as one character, read as Latin-1 (as the text helpers read it).
      {"a\xFF"
       "bc",
       2, "a\u00FF", "a\u00FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(storedText(c.value, c.width), c.stored);
    EXPECT_EQ(paddedText(c.value, c.width), c.padded);
  }
}

TEST(StoreFixedText, SqliteFailuresMapToRunTimeErrorNumbers) {
  namespace err = platform::error;
  struct Case {
    int code;
    int systemErrno;
    int number;
  };
  const Case cases[] = {
      {SQLITE_CONSTRAINT_UNIQUE, 0, err::DuplicateUniqueValue},
      {SQLITE_CONSTRAINT_PRIMARYKEY, 0, err::DuplicateUniqueValue},
      {SQLITE_FULL, 0, err::DiskFull},
      {SQLITE_IOERR_WRITE, 0, err::PathFileAccess},
      // An I/O error says more through the system's own error number.
      {SQLITE_IOERR_WRITE, ENOSPC, err::DiskFull},
      {SQLITE_IOERR_WRITE, EFBIG, err::DiskFull},
      {SQLITE_IOERR_FSYNC, EIO, err::DeviceIoError},
      {SQLITE_IOERR_READ, EACCES, err::PathFileAccess},
      {SQLITE_CANTOPEN, ENOSPC, err::PathFileAccess},  // only I/O errors are judged by it
      {SQLITE_CANTOPEN, 0, err::PathFileAccess},
      {SQLITE_BUSY, 0, err::PathFileAccess},
      {SQLITE_READONLY, 0, err::PermissionDenied},
      {SQLITE_PERM, 0, err::PermissionDenied},
      {SQLITE_NOTADB, 0, err::DatabaseNotOurs},
      {SQLITE_CORRUPT, 0, err::DatabaseNotOurs},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sqlite::errorNumber(c.code, c.systemErrno), c.number)
        << c.code << " errno " << c.systemErrno;
  }
}

}  // namespace
}  // namespace reelbase::store
