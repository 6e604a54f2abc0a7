#include "reports/engine/column_movies.h"

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "support/sqlite_dump.h"

// The lists read their movies with only the columns they print, in batches of short reads: the
// movies must come in the table's own order, across the batches' seams, with their values as the
// table gives them.
namespace reelbase::reports::testing {
namespace {

std::vector<catalogue::MovieRow> tableOrder(Context& ctx, std::string_view index) {
  store::Table& movies = catalogue::openMovies(ctx.database);
  catalogue::useIndex(movies, index);
  std::vector<catalogue::MovieRow> rows;
  TableMovies source(movies);
  for (catalogue::MovieRow movie; source.next(movie);) rows.push_back(movie);
  ctx.closeAll();
  return rows;
}

// Runs of equal keys (type and title) far longer than a batch of 7, non-ASCII letters, the
// widest values.
constexpr std::size_t Batch = 7;

std::vector<Film> films() {
  std::vector<Film> all;
  for (int i = 0; i < 60; ++i) {
    Film made = film(i % 3 ? "DRAMA" : "ÉPOPÉE", i % 5 ? "SAME TITLE" : std::string(40, 'Z'));
    made.minutes = i % 1000;
    made.stars = i % 10;
    made.actor1 = "Actor " + std::to_string(i);
    made.comments3 = std::string(73, 'c');
    all.push_back(made);
  }
  return all;
}

void expectTheTablesRows(Context& ctx) {
  for (std::string_view index : {catalogue::ShowIndex, catalogue::TitleIndex}) {
    auto expected = tableOrder(ctx, index);
    for (MovieLayout layout : {MovieLayout::Summary, MovieLayout::Complete}) {
      ColumnMovies source(ctx.database.file(), index, layout, Batch);
      std::size_t count = 0;
      for (catalogue::MovieRow movie; source.next(movie); ++count) {
        ASSERT_LT(count, expected.size());
        const auto& want = expected[count];
        ASSERT_EQ(movie.category, want.category) << count;
        ASSERT_EQ(movie.title, want.title) << count;
        ASSERT_EQ(movie.mpaaRating, want.mpaaRating);
        ASSERT_EQ(movie.year, want.year);
        ASSERT_EQ(movie.time, want.time) << count;
        if (layout != MovieLayout::Complete) continue;
        ASSERT_EQ(movie.toRow(), want.toRow()) << count;
      }
      EXPECT_EQ(count, expected.size());
    }
  }
}

TEST(ColumnMovies, ComeInTheTablesOrderAcrossBatches) {
  ReportFixture f;
  f.addFilms(films());
  expectTheTablesRows(f.context());
}

// Another program may store values longer than their columns: they are cut to their cells as
// the table cuts them, ASCII or not, in rows of ASCII alone and in rows of mixed text.
TEST(ColumnMovies, ValuesLongerThanTheirColumnsAreCutAsTheTableCutsThem) {
  ReportFixture f;
  f.addFilms(films());
  auto file = f.dir.path() / "REELBASE.DB";
  reelbase::testing::sqlExecute(
      file,
      "UPDATE Movies SET MOVIETITLE = printf('%.50c', 'X') || rowid WHERE rowid % 4 = 0;"
      "UPDATE Movies SET ACTOR1 = printf('%.30c', 'y') WHERE rowid % 3 = 0;"
      "UPDATE Movies SET ACTOR2 = 'A' || replace(printf('%.15c', '*'), '*', '漢字') "
      "WHERE rowid % 5 = 0;"
      "UPDATE Movies SET COMMENTS2 = printf('%.72c', 'c') || 'é' || 'zz' WHERE rowid % 2 = 0;");
  expectTheTablesRows(f.context());
}

}  // namespace
}  // namespace reelbase::reports::testing
