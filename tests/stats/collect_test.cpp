#include "stats/collect.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <thread>

#include "stats/counting.h"
#include "stats/stats_fixture.h"
#include "support/sqlite_dump.h"
#include "support/temp_dir.h"

// The figures counted from small catalogues whose answers were worked out by hand.
namespace reelbase::stats {
namespace {

using reelbase::testing::sqlExecute;
using reelbase::testing::TempDir;
using testing::Film;
using testing::shelf;
using testing::titleOnly;
using testing::writeCatalogue;

Figures figuresOf(const std::vector<Film>& films) {
  TempDir dir;
  writeCatalogue(dir / "REELBASE.DB", films);
  return collectFigures(dir / "REELBASE.DB");
}

// The shelf, by hand: 8 movies; one without type, MPAA, year, length, rating or actors; one
// rated 0 with a length; one without a length; Zed is both stars of one movie (counted once);
// Al Pacino and Robert De Niro each star in three, once as Co-Starring.
TEST(CollectFigures, ShelfCountedByHand) {
  const Figures figures = figuresOf(shelf());
  struct Case {
    const char* name;
    Counts actual;
    Counts expected;
  };
  const Case cases[] = {
      {"types, most first, unknown last",
       figures.byType,
       {{"CRIME", 3}, {"ACTION", 1}, {"COMEDY", 1}, {"DRAMA", 1}, {"HORROR", 1}, {"unknown", 1}}},
      {"decades in order",
       figures.byDecade,
       {{"1970s", 1}, {"1980s", 2}, {"1990s", 3}, {"2010s", 1}, {"unknown", 1}}},
      {"MPAA ratings by name", figures.byMpaaRating, {{"PG", 2}, {"R", 4}, {"unknown", 2}}},
      {"personal ratings, 0 is unknown",
       figures.byPersonalRating,
       {{"3", 1}, {"7", 1}, {"8", 2}, {"9", 2}, {"unknown", 2}}},
      {"actors, Starring and Co-Starring together",
       figures.topActors,
       {{"Al Pacino", 3},
        {"Robert De Niro", 3},
        {"Julie Hagerty", 1},
        {"Ray Liotta", 1},
        {"Robert Hays", 1},
        {"Sigourney Weaver", 1},
        {"Tom Skerritt", 1},
        {"Zed", 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

  EXPECT_EQ(figures.movies, 8);
  EXPECT_EQ(figures.types, 5);
  EXPECT_EQ(figures.totalMinutes, 170 + 170 + 117 + 88 + 146 + 209);
  EXPECT_EQ(figures.timedMovies, 6);
  EXPECT_EQ(figures.averageMinutes(), 150);
  EXPECT_EQ(figures.oldestYear, 1979);
  EXPECT_EQ(figures.newestYear, 2019);
}

// The first page's figures are told before the MPAA ratings and the actors are counted, and
// they are those of the whole count.
TEST(CollectFigures, FirstPageComesFirst) {
  TempDir dir;
  writeCatalogue(dir / "REELBASE.DB", shelf());
  store::Snapshot snapshot(dir / "REELBASE.DB");
  std::optional<Figures> firstPage;
  const Figures all = collectFigures(snapshot, [&](const Figures& f) { firstPage = f; });
  ASSERT_TRUE(firstPage);
  EXPECT_TRUE(firstPage->byMpaaRating.empty());
  EXPECT_TRUE(firstPage->topActors.empty());
  Figures rest = *firstPage;
  rest.byMpaaRating = all.byMpaaRating;
  rest.topActors = all.topActors;
  EXPECT_EQ(rest, all);

  Counting counting(dir / "REELBASE.DB");
  while (!counting.wait(std::chrono::milliseconds(20))) {
  }
  EXPECT_EQ(counting.firstPage(), firstPage);
  EXPECT_EQ(counting.figures(), all);
}

// Every chart counts every movie once, whatever is empty.
TEST(CollectFigures, EveryChartCountsEveryMovie) {
  const Figures figures = figuresOf(shelf());
  for (const Counts* chart :
       {&figures.byType, &figures.byDecade, &figures.byMpaaRating, &figures.byPersonalRating}) {
    std::int64_t sum = 0;
    for (const auto& count : *chart) sum += count.movies;
    EXPECT_EQ(sum, figures.movies);
  }
}

TEST(CollectFigures, EmptyCatalogueAndTitlesOnly) {
  const Figures empty = figuresOf({});
  EXPECT_EQ(empty, Figures{});
  EXPECT_EQ(empty.averageMinutes(), std::nullopt);

  const Figures titles = figuresOf({titleOnly("ONE"), titleOnly("TWO"), titleOnly("THREE")});
  const Counts allUnknown = {{"unknown", 3}};
  EXPECT_EQ(titles.movies, 3);
  EXPECT_EQ(titles.types, 0);
  EXPECT_EQ(titles.byType, allUnknown);
  EXPECT_EQ(titles.byDecade, allUnknown);
  EXPECT_EQ(titles.byMpaaRating, allUnknown);
  EXPECT_EQ(titles.byPersonalRating, allUnknown);
  EXPECT_TRUE(titles.topActors.empty());
  EXPECT_EQ(titles.totalMinutes, 0);
  EXPECT_EQ(titles.averageMinutes(), std::nullopt);
  EXPECT_EQ(titles.oldestYear, std::nullopt);
}

// Only the twenty who appear most often, however many there are; a tie at the edge goes by name.
TEST(CollectFigures, TopActorsAreTheTwentyMostOften) {
  std::vector<Film> films;
  // Actor k (1 to 30) appears k times, alternately as Starring and Co-Starring; "Actor 11b"
  // ties with Actor 11 for the twentieth place and loses it by name.
  auto name = [](int k) { return "Actor " + std::string(k < 10 ? "0" : "") + std::to_string(k); };
  for (int k = 1; k <= 30; ++k) {
    for (int i = 0; i < k; ++i) {
      films.push_back(i % 2 == 0 ? Film{"T", "M", "", "", 0, 0, name(k), ""}
                                 : Film{"T", "M", "", "", 0, 0, "", name(k)});
    }
  }
  for (int i = 0; i < 11; ++i) films.push_back({"T", "M", "", "", 0, 0, "", "Actor 11b"});
  const Figures figures = figuresOf(films);
  ASSERT_EQ(figures.topActors.size(), TopActorCount);
  EXPECT_EQ(figures.topActors.front(), (Count{"Actor 30", 30}));
  EXPECT_EQ(figures.topActors[18], (Count{"Actor 12", 12}));
  EXPECT_EQ(figures.topActors[19], (Count{"Actor 11", 11}));
}

// Values another program wrote: trailing blanks, a year that is no year, a rating beyond 9, a
// negative length, blanks for a type and an actor.
TEST(CollectFigures, ValuesWrittenByAnotherProgram) {
  TempDir dir;
  writeCatalogue(dir / "REELBASE.DB", {{"DRAMA", "A", "R", "1999", 100, 5, "Al Pacino", ""}});
  sqlExecute(dir / "REELBASE.DB",
             "INSERT INTO Movies (CATEGORY, MOVIETITLE, MPAARATING, YEAR, TIME, PERSRATING, "
             "ACTOR1, ACTOR2, COMMENTS1, COMMENTS2, COMMENTS3) VALUES "
             "('DRAMA  ', 'B', 'R ', '19x5', -5, 12, 'Bo', 'Al Pacino   ', '', '', ''),"
             "('   ', 'C', '', '', 0, 0, '  ', '', '', '', '')");
  const Figures figures = collectFigures(dir / "REELBASE.DB");
  EXPECT_EQ(figures.movies, 3);
  EXPECT_EQ(figures.byType, (Counts{{"DRAMA", 2}, {"unknown", 1}}));
  EXPECT_EQ(figures.byMpaaRating, (Counts{{"R", 2}, {"unknown", 1}}));
  EXPECT_EQ(figures.byDecade, (Counts{{"1990s", 1}, {"unknown", 2}}));
  EXPECT_EQ(figures.byPersonalRating, (Counts{{"5", 1}, {"12", 1}, {"unknown", 1}}));
  EXPECT_EQ(figures.topActors, (Counts{{"Al Pacino", 2}, {"Bo", 1}}));
  EXPECT_EQ(figures.totalMinutes, 100);
  EXPECT_EQ(figures.timedMovies, 1);
}

// Stopped from another thread, a count ends at once with nothing; a count left alone finishes.
TEST(CollectFigures, ACountStopsWhenAsked) {
  TempDir dir;
  writeCatalogue(dir / "REELBASE.DB", shelf());
  {
    store::Snapshot snapshot(dir / "REELBASE.DB");
    snapshot.stop();
    EXPECT_THROW(collectFigures(snapshot), store::Stopped);
  }
  Counting stopped(dir / "REELBASE.DB");
  stopped.stop();
  EXPECT_TRUE(stopped.wait(std::chrono::milliseconds(0)));

  Counting counting(dir / "REELBASE.DB");
  while (!counting.wait(std::chrono::milliseconds(20))) {
  }
  EXPECT_EQ(counting.figures().movies, 8);
}

// A long query is stopped in the middle of one step, not only between rows.
TEST(CollectFigures, AStopReachesARunningStep) {
  TempDir dir;
  writeCatalogue(dir / "REELBASE.DB", shelf());
  store::Snapshot snapshot(dir / "REELBASE.DB");
  // Counts to a billion in one step, unless stopped.
  auto rows = snapshot.query(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000000) "
      "SELECT count(*) FROM n");
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    snapshot.stop();
  });
  auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(rows.next(), store::Stopped);
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

// While another program holds the file locked, a count waits for it, and a stop ends the wait
// at once rather than after the store's two seconds.
TEST(CollectFigures, AStopEndsTheWaitForABusyFile) {
  TempDir dir;
  writeCatalogue(dir / "REELBASE.DB", shelf());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "REELBASE.DB").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    Counting counting(dir / "REELBASE.DB");
    EXPECT_FALSE(counting.wait(std::chrono::milliseconds(100)));  // still waiting for the file
    auto stopping = std::chrono::steady_clock::now();
    counting.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::milliseconds(1500));
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

// The columns the figures read are the catalogue's.
TEST(CollectFigures, ReadsTheCataloguesColumnsAndIndexes) {
  const auto& definition = catalogue::movieDefinition();
  for (const char* column :
       {"CATEGORY", "MPAARATING", "YEAR", "TIME", "PERSRATING", "ACTOR1", "ACTOR2"}) {
    EXPECT_TRUE(std::any_of(definition.begin(), definition.end(), [&](const auto& c) {
      return c.name == column;
    })) << column;
  }
  TempDir dir;
  writeCatalogue(dir / "REELBASE.DB", {});
  auto plan = reelbase::testing::sqlRows(
      dir / "REELBASE.DB",
      "EXPLAIN QUERY PLAN SELECT ACTOR2, count(*) FROM Movies WHERE ACTOR2 > '' GROUP BY ACTOR2 "
      "ORDER BY ACTOR2");
  std::string text;
  for (const auto& row : plan) text += row + "\n";
  EXPECT_NE(text.find("CoStarIndex"), std::string::npos) << text;
  EXPECT_EQ(text.find("TEMP B-TREE"), std::string::npos) << text;
}

}  // namespace
}  // namespace reelbase::stats
