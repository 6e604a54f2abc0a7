/*
 * Runs lookup and fill through the command line in process, on a catalogue in a temporary
 * directory. Environment variables point the online sources at a loopback server that answers from
 * fixed replies. SetUp must run before any command, so that the source URLs, the test key, a zero
 * interval between requests and an empty configuration directory are in place, and the OMDb key is
 * unset. lookup lists candidates and then either shows the chosen movie's fields or, with --json,
 * a JSON object. fill looks up the catalogue's movies, fills those with a single match, and lists
 * the others in fill-skipped.txt.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "model/schema.h"
#include "cli/command_line.h"
#include "lookup/fake_sources.h"
#include "platform/base/text.h"
#include "platform/device/clock.h"
#include "support/temp_dir.h"

namespace reelbase::cli {
namespace {

using reelbase::testing::LoopbackServer;

struct CliResult {
  int status = -1;
  std::string output;
  std::string errors;
};

// The command line in process, on a catalogue in a directory of its own, with the sources on a
// loopback server and the user's configuration directory empty.
struct LookupCliTest : ::testing::Test {
  reelbase::testing::TempDir dir;
  LoopbackServer server{reelbase::testing::answerAsSources};

  // setenv with overwrite 1, together with unsetenv, resets the process environment before each
  // test. This matters because one test changes the key and another removes it, and those changes
  // would otherwise carry over.
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("REELBASE_TMDB_URL", (server.url() + "/3").c_str(), 1);
    ::setenv("REELBASE_OMDB_URL", (server.url() + "/omdb/").c_str(), 1);
    ::setenv("REELBASE_WIKIDATA_URL", (server.url() + "/w/api.php").c_str(), 1);
    ::setenv("REELBASE_TMDB_KEY", reelbase::testing::TestTmdbKey, 1);
    ::setenv("REELBASE_LOOKUP_INTERVAL_MS", "0", 1);
    ::unsetenv("REELBASE_OMDB_KEY");
  }

  // completeCatalogue prepares the catalogue before the rows are written together. Each movie gets
  // only the DRAMA type and an unpadded title, leaving its year and other fields empty for fill.
  void addMovies(const std::vector<std::string>& titles) {
    store::Database database(dir / "REELBASE.DB", store::Sync::Off);
    catalogue::completeCatalogue(database);
    database.writeTogether([&] {
      auto& movies = catalogue::openMovies(database);
      auto& types = catalogue::openTypes(database);
      types.insert(catalogue::TypeRow{"SCIFI"}.toRow());
      for (const auto& title : titles) {
        catalogue::MovieRow row;
        row.category = "DRAMA";
        row.title = title;
        movies.insert(row.toRow());
      }
    });
  }

  // Unlike runCli, this uses the system clock and leaves STDOUT.OUT in the directory; O_TRUNC
  // clears it on each run.
  CliResult run(std::vector<std::string> arguments) {
    auto path = dir / "STDOUT.OUT";
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::ostringstream errors;
    Streams streams{fd, errors, -1, false};
    Environment environment;
    environment.directory = dir.path();
    environment.catalogueSync = store::Sync::Off;
    platform::SystemClock clock;
    CliResult result;
    result.status = runCommandLine(arguments, environment, clock, streams);
    ::close(fd);
    result.output = dir.read("STDOUT.OUT");
    result.errors = errors.str();
    return result;
  }
};

TEST_F(LookupCliTest, ASingleExactMatchShowsItsValues) {
  // Both candidates are listed. With the year in parentheses only the first matches exactly, so
  // its values follow: the title is in capitals, and the overview is split at word boundaries over
  // the three comment fields, with the text after the third left out.
  CliResult result = run({"lookup", "Heat (1995)"});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(
      result.output,
      "1. Heat (1995)  [TMDb 949]  Obsessive master thief ...\n"
      "2. Heat  [TMDb 12345]\n"
      "\n"
      "Title:           HEAT\n"
      "Type:            ACTION\n"
      "MPAA Rating:     R\n"
      "Year:            1995\n"
      "Length:          170\n"
      "Personal Rating: \n"
      "Starring:        Al Pacino\n"
      "Co-Starring:     P. Seymour Hoffman\n"
      "Comments 1:      Obsessive master thief Neil McCauley leads a top-notch crew on various\n"
      "Comments 2:      daring heists throughout Los Angeles while determined detective Vincent\n"
      "Comments 3:      Hanna pursues him without rest. Each man recognizes and respects the\n"
      "Identifiers:     TMDb 949  IMDb tt0113277\n");
  EXPECT_EQ(result.errors, "");
}

TEST_F(LookupCliTest, JsonWithAndWithoutAPick) {
  CliResult result = run({"lookup", "Heat", "--json"});
  ASSERT_EQ(result.status, 0) << result.errors;
  auto reply = nlohmann::json::parse(result.output);
  EXPECT_EQ(reply["candidates"].size(), 2u);
  EXPECT_EQ(reply["candidates"][0], nlohmann::json({{"source", "tmdb"},
                                                    {"id", "949"},
                                                    {"title", "Heat"},
                                                    {"year", 1995},
                                                    {"detail", "Obsessive master thief ..."}}));
  // The second candidate has no year, which JSON shows as null rather than 0 or an empty string.
  EXPECT_TRUE(reply["candidates"][1]["year"].is_null());
  EXPECT_FALSE(reply.contains("movie"));  // two movies called Heat: nothing chosen

  // --pick counts from 1 and settles the choice that two candidates left open. Among the ids,
  // wikidata is present but empty.
  reply = nlohmann::json::parse(run({"lookup", "Heat", "--json", "--pick", "1"}).output);
  auto movie = reply["movie"];
  EXPECT_EQ(movie["Title"], "HEAT");
  EXPECT_EQ(movie["MPAA Rating"], "R");
  EXPECT_EQ(movie["Co-Starring"], "P. Seymour Hoffman");
  EXPECT_EQ(movie["Comments 3"],
            "Hanna pursues him without rest. Each man recognizes and respects the");
  EXPECT_EQ(movie["ids"],
            nlohmann::json({{"tmdb", "949"}, {"imdb", "tt0113277"}, {"wikidata", ""}}));
}

TEST_F(LookupCliTest, FailuresAreOneLineAndExitStatuses) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {{"lookup", "Nothing Like It"},
       1,
       "reelbase: TMDb: nothing found; try fewer words, or leave out the year\n"},
      {{"lookup"}, 2, "reelbase: lookup needs a title\n"},
      {{"lookup", "Heat", "--pick", "x"},
       2,
       "reelbase: --pick takes a candidate's number (1, 2 ...)\n"},
      {{"lookup", "Heat", "--pick", "3"}, 2, "reelbase: --pick 3: there are 2 candidates\n"},
      {{"lookup", "Heat", "--source", "imdb"},
       2,
       "reelbase: --source: unknown source \"imdb\" (tmdb, omdb or wikidata)\n"},
      {{"lookup", "Heat", "--year", "95"}, 2, "reelbase: --year takes a year such as 1995\n"},
      {{"lookup", "Heat", "--source", "omdb"},
       1,
       "reelbase: OMDb: no key set; set REELBASE_OMDB_KEY or enter it in Utilities, Online "
       "Lookup\n"},
      {{"fill", "--fast"}, 2, "reelbase: fill: unknown argument --fast\n"},
  };
  // Every failure must be exactly one line on standard error with nothing on standard output. Not
  // finding a movie or lacking a key gives 1, and bad arguments give 2.
  for (const Case& c : cases) {
    CliResult result = run(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments.back();
    EXPECT_EQ(result.errors, c.error);
    EXPECT_EQ(result.output, "");
  }
  ::setenv("REELBASE_TMDB_KEY", "ffffffffffffffffffffffffffffffff", 1);
  // After the key is replaced with another value, the server's refusal is reported as a refused
  // key, with where to set it.
  CliResult refused = run({"lookup", "Heat"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.errors,
            "reelbase: TMDb: the key was refused; check it: set REELBASE_TMDB_KEY or enter it in "
            "Utilities, Online Lookup\n");
}

TEST_F(LookupCliTest, WikidataOutOfTheBoxSaysItHasNoBillingOrder) {
  ::unsetenv("REELBASE_TMDB_KEY");
  // With no TMDb key the lookup still succeeds through Wikidata. Its values differ from TMDb's,
  // such as the type CRIME and a Wikidata identifier, and it notes that the cast order is not
  // given.
  CliResult result = run({"lookup", "Heat", "--year", "1995"});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_NE(result.output.find("Starring:        Al Pacino\n"), std::string::npos);
  EXPECT_NE(result.output.find("Type:            CRIME\n"), std::string::npos);
  EXPECT_NE(result.output.find("Identifiers:     IMDb tt0113277  Wikidata Q220910\n"),
            std::string::npos);
  EXPECT_NE(result.output.find("Note: Wikidata gives no billing order"), std::string::npos);
}

TEST_F(LookupCliTest, FillListsWhatItSkipped) {
  // Of the four movies, HEAT has two candidates and UNKNOWN FILM has none, which leaves the other
  // two to be filled.
  addMovies({"MOVIE 1", "MOVIE 2", "HEAT", "UNKNOWN FILM"});
  CliResult dry = run({"fill", "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.errors;
  // The dry run reports the outcome without writing, so the later fill still finds all four to
  // look up.
  EXPECT_NE(dry.output.find("Would fill 2 of 4 movies"), std::string::npos) << dry.output;

  CliResult result = run({"fill"});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.output,
            "HEAT: no single match\n"
            "    TMDb 949  Heat (1995)\n"
            "    TMDb 12345  Heat\n"
            "UNKNOWN FILM: no match\n"
            "Filled 2 of 4 movies looked up (4 to look up); skipped 2, listed above and in "
            "fill-skipped.txt; 6 requests.\n");
  // The skipped list on standard output is also written to fill-skipped.txt in the catalogue's
  // directory.
  EXPECT_EQ(dir.read("fill-skipped.txt"),
            "HEAT: no single match\n    TMDb 949  Heat (1995)\n    TMDb 12345  Heat\n"
            "UNKNOWN FILM: no match\n");
  // The type the movie had stays; the empty year is filled.
  store::Database database(dir / "REELBASE.DB", store::Sync::Off);
  auto& movies = catalogue::openMovies(database);
  catalogue::useIndex(movies, catalogue::TitleIndex);
  movies.seekEqual({std::string("MOVIE 1")});
  auto row = catalogue::MovieRow::fromRow(movies.retrieve());
  EXPECT_EQ(platform::trimRight(row.category), "DRAMA");
  EXPECT_EQ(row.year, "2001");

  // A second fill looks up only the two skipped movies, because the filled ones no longer need a
  // lookup. Both fail again, so it fills 0.
  CliResult again = run({"fill"});
  EXPECT_NE(again.output.find("Filled 0 of 2 movies looked up (2 to look up)"), std::string::npos)
      << again.output;
}

}  // namespace
}  // namespace reelbase::cli
