#include <gtest/gtest.h>

#include "lookup/fake_sources.h"
#include "lookup/lookup.h"
#include "lookup/lookup_failure.h"
#include "platform/net/curl_client.h"

namespace reelbase::lookup {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::SeenRequest;

net::Limits quickLimits() {
  net::Limits limits;
  limits.connect = 1000ms;
  limits.total = 3000ms;  // room for a 10 MB reply on a busy machine
  limits.interval = 0ms;
  return limits;
}

struct SourcesTest : ::testing::Test {
  LoopbackServer server{testing::answerAsSources};
  net::CurlClient client{"Reelbase/test (tests@example.org)", quickLimits()};
  LookupSettings settings = testing::fakeSettings(server);

  std::unique_ptr<Source> source(SourceKind kind) { return makeSource(kind, client, settings); }

  Problem problemOf(SourceKind kind, const std::string& title) {
    try {
      Lookup lookup(client, settings, {kind});
      auto found = lookup.candidates(queryOf(title));
      if (!found.empty()) lookup.details(found.front());
    } catch (const LookupFailure& failure) {
      EXPECT_EQ(failure.source(), kind);
      return failure.problem();
    }
    ADD_FAILURE() << "no failure for " << title;
    return Problem::Cancelled;
  }
};

TEST_F(SourcesTest, TmdbSearchAndDetailsWithAV3Key) {
  auto tmdb = source(SourceKind::Tmdb);
  auto candidates = tmdb->search(queryOf("Heat (1995)"));
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].id, "949");
  EXPECT_EQ(candidates[0].year, 1995);
  EXPECT_EQ(candidates[1].year, 0);  // release_date ""
  auto search = server.seen().at(0);
  EXPECT_EQ(search.path, "/3/search/movie");
  EXPECT_EQ(search.param("query"), "Heat");
  EXPECT_EQ(search.param("year"), "1995");
  EXPECT_EQ(search.param("include_adult"), "false");
  EXPECT_EQ(search.param("api_key"), testing::TestTmdbKey);
  EXPECT_EQ(search.header("Authorization"), "");
  EXPECT_EQ(search.header("User-Agent"), "Reelbase/test (tests@example.org)");

  FoundMovie heat = tmdb->details("949");
  EXPECT_EQ(heat.title, "Heat");
  EXPECT_EQ(heat.year, 1995);
  EXPECT_EQ(heat.runtime, 170);
  EXPECT_EQ(heat.rating, "R");  // the US theatrical release, not the premiere nor Germany's
  EXPECT_EQ(heat.cast,
            (std::vector<std::string>{"Al Pacino", "Philip Seymour Hoffman", "Val Kilmer"}));
  EXPECT_EQ(heat.genres, (std::vector<std::string>{"Action", "Crime"}));
  EXPECT_EQ(heat.ids.tmdb, "949");
  EXPECT_EQ(heat.ids.imdb, "tt0113277");
  auto details = server.seen().at(1);
  EXPECT_EQ(details.path, "/3/movie/949");
  EXPECT_EQ(details.param("append_to_response"), "credits,release_dates");
}

TEST_F(SourcesTest, TmdbTokenGoesAsBearer) {
  settings.tmdbKey = testing::TestTmdbToken;
  auto found = source(SourceKind::Tmdb)->search(queryOf("Heat"));
  EXPECT_EQ(found.size(), 2u);
  auto seen = server.seen().at(0);
  EXPECT_EQ(seen.param("api_key"), "");
  EXPECT_EQ(seen.header("Authorization"), std::string("Bearer ") + testing::TestTmdbToken);
}

TEST_F(SourcesTest, TmdbNullsAndEmptyReleaseDates) {
  FoundMovie amelie = source(SourceKind::Tmdb)->details("194");
  EXPECT_EQ(amelie.title, "Amélie");
  EXPECT_EQ(amelie.rating, "");
  EXPECT_EQ(amelie.ids.imdb, "");  // null
  EXPECT_TRUE(amelie.cast.empty());
}

TEST_F(SourcesTest, UntrustedTextIsCleanedOnArrival) {
  FoundMovie hostile = source(SourceKind::Tmdb)->details("666");
  EXPECT_EQ(hostile.title, "Hostile Title");
  EXPECT_EQ(hostile.plot, "Plot with red and bells");
  EXPECT_EQ(hostile.cast.at(0), "NameBold");
}

TEST_F(SourcesTest, Omdb) {
  auto omdb = source(SourceKind::Omdb);
  auto candidates = omdb->search(queryOf("Heat"));
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].id, "tt0113277");
  FoundMovie heat = omdb->details("tt0113277");
  EXPECT_EQ(heat.runtime, 170);
  EXPECT_EQ(heat.rating, "R");
  EXPECT_EQ(heat.plot, "");  // "N/A"
  EXPECT_EQ(heat.cast, (std::vector<std::string>{"Al Pacino", "Robert De Niro", "Val Kilmer"}));
  EXPECT_EQ(heat.genres.at(2), "Drama");
  EXPECT_TRUE(omdb->search(queryOf("Unknown Film")).empty());
}

TEST_F(SourcesTest, Wikidata) {
  auto wikidata = source(SourceKind::Wikidata);
  auto candidates = wikidata->search(queryOf("Heat"));
  ASSERT_EQ(candidates.size(), 1u);  // "heat, energy transferred" is no film
  EXPECT_EQ(candidates[0].id, "Q220910");
  EXPECT_EQ(candidates[0].year, 1995);
  EXPECT_EQ(candidates[0].detail, "1995 film directed by Michael Mann");
  std::size_t before = server.requestCount();
  FoundMovie heat = wikidata->details("Q220910");
  EXPECT_EQ(server.requestCount() - before, 2u);  // the entity, then the labels in one call
  EXPECT_EQ(heat.year, 1995);
  EXPECT_EQ(heat.runtime, 170);
  EXPECT_EQ(heat.rating, "R");
  EXPECT_EQ(heat.cast, (std::vector<std::string>{"Al Pacino", "Robert De Niro"}));
  EXPECT_FALSE(heat.castInBillingOrder);
  EXPECT_EQ(heat.ids.wikidata, "Q220910");
  EXPECT_EQ(heat.ids.imdb, "tt0113277");
}

TEST_F(SourcesTest, KeysAndNothingFound) {
  settings.tmdbKey = "ffffffffffffffffffffffffffffffff";
  EXPECT_EQ(problemOf(SourceKind::Tmdb, "Heat"), Problem::BadKey);
  settings.tmdbKey = "not a key";
  EXPECT_EQ(problemOf(SourceKind::Tmdb, "Heat"), Problem::BadKey);
  settings.tmdbKey = "";
  EXPECT_EQ(problemOf(SourceKind::Tmdb, "Heat"), Problem::MissingKey);
  settings.omdbKey = "wrong";
  EXPECT_EQ(problemOf(SourceKind::Omdb, "Heat"), Problem::BadKey);
  settings = testing::fakeSettings(server);
  EXPECT_EQ(problemOf(SourceKind::Tmdb, "Nothing Like It"), Problem::NothingFound);
  EXPECT_EQ(problemOf(SourceKind::Wikidata, "Nothing Like It"), Problem::NothingFound);
}

// One bad reply at a time, from every path of the server.
TEST_F(SourcesTest, FailuresOfTheServer) {
  struct Case {
    testing::Reply reply;
    Problem problem;
    std::size_t requests = 1;
  };
  const Case cases[] = {
      {testing::answer(401, R"({"success":false,"status_code":10,"status_message":"Suspended"})"),
       Problem::SuspendedKey},
      {testing::answer(429, R"({"status_code":25})", {{"Retry-After", "1"}}), Problem::RateLimited,
       2},  // asked again once, after the wait
      {testing::answer(500, "Internal Server Error"), Problem::ServerError},
      {testing::answer(200, R"({"results": [{"id": 1, "title": )"), Problem::BadReply},
      {testing::answer(200, "[1, 2, 3]"), Problem::BadReply},
      {testing::answer(200, std::string(10 * 1024 * 1024, ' ')), Problem::TooLarge},
      {testing::answer(200, "{}", {}, 6000ms), Problem::Timeout},
      {testing::answer(200, R"({"results": [])", {}, 0ms, true), Problem::ConnectionLost},
  };
  for (const Case& c : cases) {
    server.setHandler([&](const SeenRequest&) { return c.reply; });
    std::size_t before = server.requestCount();
    EXPECT_EQ(problemOf(SourceKind::Tmdb, "Heat"), c.problem) << c.reply.status;
    EXPECT_EQ(server.requestCount() - before, c.requests) << c.reply.status;
  }
}

TEST_F(SourcesTest, TheLookupRanksAndFallsBack) {
  Lookup lookup(client, settings, {SourceKind::Tmdb, SourceKind::Wikidata});
  auto found = lookup.candidates(queryOf("Heat", "1995"));
  EXPECT_EQ(found.at(0).id, "949");
  // A bare number at the end that is part of the title.
  found = lookup.candidates(queryOf("Death Race 2000"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].year, 1975);
  // TMDb finds nothing for the Wikidata-only title, so Wikidata is asked.
  settings.tmdbKey = "";
  Lookup keyless(client, settings, {SourceKind::Tmdb, SourceKind::Wikidata});
  EXPECT_EQ(keyless.candidates(queryOf("Heat")).at(0).source, SourceKind::Wikidata);
}

TEST_F(SourcesTest, MessagesSayWhatToDoAndNeverShowTheKey) {
  settings.tmdbKey = "ffffffffffffffffffffffffffffffff";
  try {
    Lookup(client, settings, {SourceKind::Tmdb}).candidates(queryOf("Heat"));
    FAIL();
  } catch (const LookupFailure& failure) {
    EXPECT_STREQ(failure.what(),
                 "TMDb: the key was refused; check it: set REELBASE_TMDB_KEY or enter it in "
                 "Utilities, Online Lookup");
    EXPECT_EQ(std::string(failure.what()).find("ffff"), std::string::npos);
  }
}

}  // namespace
}  // namespace reelbase::lookup
