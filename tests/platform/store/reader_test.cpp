/*
 * Tests the store's Reader on a Films table filled by plain SQL, comparing what it reads with what
 * SQLite returns for the same order. The checks cover going on after a given key and rowid, a
 * filtered read cut into slices by deadlines already past, and rowsBefore giving a row's place in
 * ShowIndex order. A last test checks that dataVersion, the file change counter and row reads
 * follow commits made through the store and by another connection.
 */
#include "platform/store/reader.h"

#include <gtest/gtest.h>

#include "film_store.h"
#include "support/sqlite_dump.h"

namespace reelbase::testing {
namespace {

using store::Reader;

// Films whose titles repeat, added out of order, so that title order and rowid order differ.
void fill(const std::filesystem::path& file) {
  // Sixty rows with ids 1 to 60: DRAMA where the id divides by 3, title 'T' followed by id*7 mod
  // 20, so each of the 20 titles comes three times (ids 4, 24 and 44 all give 'T8'), and actor
  // 'Keep' for every fourth id, fifteen rows in all.
  sqlExecute(file,
             "WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM n WHERE id < 60) "
             "INSERT INTO Films SELECT CASE id % 3 WHEN 0 THEN 'DRAMA' ELSE 'COMEDY' END, "
             "'T' || (id * 7 % 20), id, CASE id % 4 WHEN 0 THEN 'Keep' ELSE 'Other' END FROM n");
}

// Keeps what follows the last '|' of each row, which is the Id for rows from the query below that
// ends with Id.
std::vector<std::string> idsOf(const std::vector<std::string>& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.substr(row.rfind('|') + 1));
  return ids;
}

TEST(StoreReader, AFilteredReadInSlicesGivesTheKeptRowsInOrderOnceEach) {
  FilmStore s;
  fill(s.file());
  Reader reader(s.file());
  store::ReadSpec spec{"Films", {"MovieTitle", "Id"}, {"MovieTitle"}};
  Reader::Filter filter{{"Actor"}, [](const auto& values) { return values[0] == "Keep"; }};
  // An empty key with the smallest rowid puts the starting point before every row.
  Reader::After after{{""}, std::numeric_limits<std::int64_t>::min()};
  std::vector<std::string> read;
  auto visit = [&](std::int64_t, const std::vector<std::string_view>& values) {
    read.push_back(std::string(values[0]) + "|" + std::string(values[1]));
    return true;
  };
  int slices = 0;
  // Deadlines already past: each slice gets through a few rows and stops.
  while (!reader.readFiltered(spec, filter, after, std::chrono::steady_clock::now(), visit)) {
    ASSERT_LT(++slices, 10000);
  }
  auto expected = sqlRows(s.file(),
                            "SELECT MovieTitle, Id FROM Films WHERE Actor = 'Keep' "
                            "ORDER BY MovieTitle, rowid");
  EXPECT_EQ(read, expected);
  EXPECT_EQ(read.size(), 15u);
  EXPECT_GE(slices, 1);  // cut short at least once
}

TEST(StoreReader, AReadGoesOnAfterTheGivenKeyAndRowid) {
  FilmStore s;
  fill(s.file());
  Reader reader(s.file());
  store::ReadSpec spec{"Films", {"Id"}, {"Category", "MovieTitle"}};
  auto all = sqlRows(s.file(),
                       "SELECT Category, MovieTitle, rowid, Id FROM Films "
                       "ORDER BY Category, MovieTitle, rowid");
  // From after the 25th row: the rest, in order.
  auto& row = all[24];
  // Splits the 25th row at its first three '|' into Category, MovieTitle and rowid; that key and
  // rowid are the point the read goes on after, so it must yield exactly all[25] onward.
  auto first = row.find('|'), second = row.find('|', first + 1), third = row.find('|', second + 1);
  Reader::After after{{row.substr(0, first), row.substr(first + 1, second - first - 1)},
                      std::stoll(row.substr(second + 1, third - second - 1))};
  std::vector<std::string> read;
  EXPECT_TRUE(reader.read(spec, after, [&](std::int64_t, const auto& values) {
    read.push_back(std::string(values[0]));
    return true;
  }));
  EXPECT_EQ(read, idsOf({all.begin() + 25, all.end()}));
}

TEST(StoreReader, RowsBeforeIsTheRowsPlaceInTheIndexOrder) {
  FilmStore s;
  fill(s.file());
  Reader reader(s.file());
  auto ordered =
      sqlRows(s.file(), "SELECT rowid FROM Films ORDER BY Category, MovieTitle, rowid");
  for (std::size_t place = 0; place < ordered.size(); ++place) {
    EXPECT_EQ(reader.rowsBefore("Films", "ShowIndex", {"Category", "MovieTitle"},
                                std::stoll(ordered[place])),
              static_cast<std::int64_t>(place));
  }
  EXPECT_EQ(reader.rowsBefore("Films", "ShowIndex", {"Category", "MovieTitle"}, 999), std::nullopt);
}

TEST(StoreReader, SeesEveryCommitOfOtherConnections) {
  FilmStore s;
  Reader reader(s.file());
  auto version = reader.dataVersion();
  auto counter = store::fileChangeCounter(s.file());
  s.films().insert(film("DRAMA", "ONE", 1));
  EXPECT_NE(reader.dataVersion(), version);
  // A commit from sqlExecute's own connection raises the counter by one just as the store's does,
  // and a missing file reads as 0.
  EXPECT_EQ(store::fileChangeCounter(s.file()), counter + 1);
  sqlExecute(s.file(), "UPDATE Films SET Actor = 'x'");
  EXPECT_EQ(store::fileChangeCounter(s.file()), counter + 2);
  EXPECT_EQ(reader.row({"Films", {"MovieTitle", "Actor"}, {}}, 1),
            (std::vector<std::string>{"ONE", "x"}));
  EXPECT_EQ(store::fileChangeCounter(s.dir / "MISSING.DB"), 0u);
}

}  // namespace
}  // namespace reelbase::testing
