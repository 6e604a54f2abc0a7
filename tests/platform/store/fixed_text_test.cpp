#include "platform/store/fixed_text.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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

TEST(StoreFixedText, CutsInCharactersKeepsTrimmedAndPadsOnReading) {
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
  const std::pair<int, int> cases[] = {
      {SQLITE_CONSTRAINT_UNIQUE, err::DuplicateUniqueValue},
      {SQLITE_CONSTRAINT_PRIMARYKEY, err::DuplicateUniqueValue},
      {SQLITE_FULL, err::DiskFull},
      {SQLITE_IOERR_WRITE, err::PathFileAccess},
      {SQLITE_CANTOPEN, err::PathFileAccess},
      {SQLITE_BUSY, err::PathFileAccess},
      {SQLITE_READONLY, err::PermissionDenied},
      {SQLITE_PERM, err::PermissionDenied},
      {SQLITE_NOTADB, err::DatabaseNotOurs},
      {SQLITE_CORRUPT, err::DatabaseNotOurs},
  };
  for (auto [code, number] : cases) EXPECT_EQ(sqlite::errorNumber(code), number) << code;
}

}  // namespace
}  // namespace reelbase::store
