/*
 * Tests of fillCatalogue, which looks movies up through a Lookup limited to the TMDB source and
 * fills in fields of the stored rows. The fixture points that source at a loopback server that
 * answers as the sources do, with no wait between requests. Every helper opens its own database
 * connection and completes the catalogue first. Tests add rows, run the fill with a StopAfter
 * progress that can halt it, and then read back rows, counts, skip reasons, stored source ids and
 * the server's request count.
 */
#include "lookup/bulk_fill.h"

#include <gtest/gtest.h>

#include "model/schema.h"
#include "model/source_ids.h"
#include "lookup/fake_sources.h"
#include "lookup/movie_fields.h"
#include "platform/base/text.h"
#include "platform/net/curl_client.h"
#include "support/temp_dir.h"

namespace reelbase::lookup {
namespace {

using namespace std::chrono_literals;
using catalogue::MovieRow;

// Builds a row of type DRAMA and passes it through the same normalisation as stored texts, so
// titles come back upper-cased: "Heat" is found as "HEAT".
MovieRow movie(const std::string& title, const std::string& year = "", std::int16_t time = 0,
               const std::string& actor = "") {
  MovieRow row;
  row.category = "DRAMA";
  row.title = title;
  row.year = year;
  row.time = time;
  row.actor1 = actor;
  return catalogue::movieRowFrom(normalised(catalogue::textsOf(row)));
}

// carryOn lets the run go on while fewer than limit movies are done; with a limit of 10 it halts
// once done reaches 10.
struct StopAfter : FillProgress {
  std::int64_t limit;
  explicit StopAfter(std::int64_t limit) : limit(limit) {}
  bool carryOn(const FillCounts& counts) override { return counts.done < limit; }
};

struct BulkFillTest : ::testing::Test {
  testing::TempDir dir;
  testing::LoopbackServer server{testing::answerAsSources};
  // A zero interval keeps requests from waiting on each other during tests.
  net::CurlClient client{"Reelbase/test", [] {
                           net::Limits limits;
                           limits.interval = 0ms;
                           return limits;
                         }()};
  Lookup lookup{client, testing::fakeSettings(server), {SourceKind::Tmdb}};

  // completeCatalogue runs on each open, so the tables exist before any helper reads or writes.
  std::unique_ptr<store::Database> open() {
    auto database = std::make_unique<store::Database>(dir / "REELBASE.DB", store::Sync::Off);
    catalogue::completeCatalogue(*database);
    return database;
  }

  void add(const std::vector<MovieRow>& rows) {
    auto database = open();
    // All the rows go in inside one writeTogether call.
    database->writeTogether([&] {
      auto& movies = catalogue::openMovies(*database);
      for (const auto& row : rows) movies.insert(row.toRow());
    });
  }

  std::map<std::string, MovieRow> byTitle() {
    auto database = open();
    std::map<std::string, MovieRow> rows;
    auto& movies = catalogue::openMovies(*database);
    for (movies.moveFirst(); !movies.atEnd(); movies.moveNext()) {
      MovieRow row = MovieRow::fromRow(movies.retrieve());
      // Titles are keyed with trailing spaces trimmed, since the stored fields come back padded.
      rows[platform::trimRight(row.title)] = row;
    }
    return rows;
  }

  // The default stopAfter, 1 << 30 (1073741824), is far beyond any count here, so only an explicit
  // limit halts a run.
  FillSummary run(BulkFillOptions options = {}, std::int64_t stopAfter = 1 << 30) {
    auto database = open();
    StopAfter progress(stopAfter);
    return fillCatalogue(*database, lookup, options, progress);
  }
};

TEST_F(BulkFillTest, FillsOnlyEmptyFieldsOfConfidentMatches) {
  add({movie("Heat", "1995", 0, "My Pacino"), movie("Heat"), movie("Movie 7"),
       movie("Unknown Film"), movie("Done", "1990", 100, "Someone")});
  FillSummary summary = run();
  // Of the five movies, "Done" already has a year, a length and an actor, so only four are
  // counted.
  EXPECT_EQ(summary.counts.total, 4);  // "Done" lacks nothing
  EXPECT_EQ(summary.counts.filled, 2);
  EXPECT_EQ(summary.counts.skipped, 2);
  EXPECT_FALSE(summary.stopped);
  ASSERT_EQ(summary.skipped.size(), 2u);
  EXPECT_EQ(summary.skipped[0].title, "HEAT");  // two movies called Heat, no year to tell
  EXPECT_EQ(summary.skipped[0].reason, "no single match");
  // The Heat with no year matches two candidates, so it is skipped with both listed; Unknown Film
  // matches nothing.
  EXPECT_EQ(summary.skipped[0].candidates.size(), 2u);
  EXPECT_EQ(summary.skipped[1].reason, "no match");

  auto rows = byTitle();
  // Only the Heat with a year was filled, so the other keeps length 0.
  EXPECT_EQ(rows["HEAT"].time, 0);  // the one without a year was skipped
  MovieRow seven = rows["MOVIE 7"];
  EXPECT_EQ(seven.year, "2001");
  // The expected length is 90 plus 100007 % 60, that is 90 + 47 = 137.
  EXPECT_EQ(seven.time, 90 + 100007 % 60);
  EXPECT_EQ(platform::trimRight(seven.category), "DRAMA");  // filled, so kept
  EXPECT_EQ(platform::trimRight(seven.actor1), "Actor A100007");
  EXPECT_EQ(platform::trimRight(seven.comments1), "A generated movie.");

  auto database = open();
  auto& movies = catalogue::openMovies(*database);
  // The title index finds MOVIE 7's rowid, which the source ids are read by together with the
  // title.
  catalogue::useIndex(movies, catalogue::TitleIndex);
  movies.seekEqual({std::string("MOVIE 7")});
  auto ids = catalogue::readSourceIds(*database, movies.rowid(), "MOVIE 7");
  ASSERT_TRUE(ids.has_value());
  EXPECT_EQ(ids->tmdb, "100007");
}

TEST_F(BulkFillTest, TheMatchWithTheYearKeepsTheUsersValues) {
  add({movie("Heat", "1995", 0, "My Pacino")});
  run();
  MovieRow heat = byTitle()["HEAT"];
  EXPECT_EQ(heat.time, 170);
  // The user's own Starring stays; only the empty fields, such as co-star, rating and length, are
  // filled.
  EXPECT_EQ(platform::trimRight(heat.actor1), "My Pacino");
  EXPECT_EQ(platform::trimRight(heat.actor2), "P. Seymour Hoffman");
  EXPECT_EQ(platform::trimRight(heat.mpaaRating), "R");
}

TEST_F(BulkFillTest, DryRunWritesNothing) {
  add({movie("Movie 1"), movie("Movie 2")});
  auto before = byTitle();
  // {true} sets the first field of BulkFillOptions, which this test treats as a dry run; the
  // counts still report both movies as filled though neither row changes.
  FillSummary summary = run({true});
  EXPECT_EQ(summary.counts.filled, 2);
  auto after = byTitle();
  EXPECT_EQ(after["MOVIE 1"].toRow(), before["MOVIE 1"].toRow());
  EXPECT_EQ(after["MOVIE 2"].toRow(), before["MOVIE 2"].toRow());
}

TEST_F(BulkFillTest, AStoppedRunKeepsWhatItFilledAndTheNextCarriesOn) {
  std::vector<MovieRow> rows;
  for (int i = 1; i <= 30; ++i) rows.push_back(movie("Movie " + std::to_string(i)));
  add(rows);
  BulkFillOptions options;
  options.batch = 4;
  // The run stops at 10 of 30 movies; those ten then lack nothing, so the second run counts only
  // the other 20.
  FillSummary first = run(options, 10);
  EXPECT_TRUE(first.stopped);
  EXPECT_EQ(first.counts.done, 10);
  std::size_t requestsBefore = server.requestCount();
  FillSummary second = run(options);
  EXPECT_EQ(second.counts.total, 20);
  EXPECT_EQ(second.counts.filled, 20);
  // 20 movies at two requests each make 40, so the second run asks nothing about the ten already
  // filled.
  EXPECT_EQ(server.requestCount() - requestsBefore, 40u);  // two requests a movie
  for (const auto& [title, row] : byTitle()) EXPECT_NE(row.time, 0) << title;
}

TEST_F(BulkFillTest, AMatchWhoseDetailsAreGoneIsSkipped) {
  add({movie("Vanished"), movie("Movie 3")});
  FillSummary summary = run();
  EXPECT_FALSE(summary.stopped);
  EXPECT_EQ(summary.counts.filled, 1);
  ASSERT_EQ(summary.skipped.size(), 1u);
  EXPECT_EQ(summary.skipped[0].reason, "the match has no details");
}

TEST_F(BulkFillTest, ASourceFailureStopsTheRunCleanly) {
  add({movie("Movie 1"), movie("Movie 2")});
  // Every request now gets a 401, so the first lookup fails, nothing is done, and the run reports
  // the refused key.
  server.setHandler([](const testing::SeenRequest&) {
    return testing::answer(401, R"({"status_code":7,"status_message":"Invalid API key"})");
  });
  FillSummary summary = run();
  EXPECT_TRUE(summary.stopped);
  ASSERT_TRUE(summary.failure.has_value());
  EXPECT_NE(summary.failure->find("key was refused"), std::string::npos);
  EXPECT_EQ(summary.counts.done, 0);
}

TEST(SourceIds, ARowOfADeletedMovieIsNotTakenForAnother) {
  testing::TempDir dir;
  store::Database database(dir / "REELBASE.DB", store::Sync::Off);
  catalogue::completeCatalogue(database);
  // Before completeSourceIds there are no source ids, and a read finds nothing.
  EXPECT_FALSE(catalogue::hasSourceIds(database));
  EXPECT_FALSE(catalogue::readSourceIds(database, 7, "HEAT").has_value());
  catalogue::completeSourceIds(database);
  EXPECT_TRUE(catalogue::hasSourceIds(database));
  database.writeTogether([&] {
    catalogue::writeSourceIds(database, 7, "HEAT", {"949", "tt0113277", ""});
  });
  EXPECT_EQ(catalogue::readSourceIds(database, 7, "HEAT"),
            (catalogue::SourceIds{"949", "tt0113277", ""}));
  // A stored entry is tied to both rowid and title: the same rowid with another title, or the same
  // title under another rowid, reads as absent.
  EXPECT_FALSE(catalogue::readSourceIds(database, 7, "ALIEN").has_value());
  EXPECT_FALSE(catalogue::readSourceIds(database, 8, "HEAT").has_value());
}

}  // namespace
}  // namespace reelbase::lookup
