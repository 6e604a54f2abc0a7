// The online lookup against a loopback server that answers like the sources:
//  1. with every reply 200 ms late: the time a title's candidates take, and a candidate's details,
//     against the server's own round trips (the same number of bare requests to the same
//     server); goal: within 1.2 times;
//  2. `reelbase fill` of 1,000 movies by the real program, replies at once and no pause between
//     requests: the time, the requests made and the requests a second, and the requests a
//     movie (goal: at most 2 with TMDb);
//  3. the same program at its polite default pace on 50 movies: the requests a second.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/schema.h"
#include "lookup/fake_sources.h"
#include "lookup/lookup.h"
#include "platform/net/curl_client.h"
#include "support/loopback_server.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using namespace reelbase;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int Rounds = 5;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void roundTrips() {
  testing::LoopbackServer server([](const testing::SeenRequest& request) {
    testing::Reply reply =
        request.path == "/bare" ? testing::answer(200, "{}") : testing::answerAsSources(request);
    reply.delay = 200ms;
    return reply;
  });
  net::Limits limits;
  limits.interval = 0ms;
  net::CurlClient client(net::programUserAgent(), limits);
  lookup::Lookup lookup(client, testing::fakeSettings(server), {lookup::SourceKind::Tmdb});
  double bare = 0, search = 0, details = 0;
  for (int round = 0; round < Rounds; ++round) {
    auto start = Clock::now();
    client.get({server.url() + "/bare", {}});
    bare += secondsSince(start);
    start = Clock::now();
    auto candidates = lookup.candidates(lookup::queryOf("Heat"));
    search += secondsSince(start);
    start = Clock::now();
    lookup.details(candidates.front());
    details += secondsSince(start);
  }
  bare /= Rounds;
  search /= Rounds;
  details /= Rounds;
  std::printf("round trip of the server (200 ms late): %.0f ms\n", bare * 1000);
  std::printf("title to candidates:  %.0f ms, %.3f x the round trip (goal <= 1.2)\n", search * 1000,
              search / bare);
  std::printf("candidate to details: %.0f ms, %.3f x the round trip (goal <= 1.2)\n",
              details * 1000, details / bare);
}

void makeCatalogue(const fs::path& directory, int movies) {
  fs::remove_all(directory);
  fs::create_directories(directory);
  store::Database database(directory / "REELBASE.DB", store::Sync::Off);
  catalogue::completeCatalogue(database);
  database.writeTogether([&] {
    auto& table = catalogue::openMovies(database);
    for (int i = 1; i <= movies; ++i) {
      catalogue::MovieRow row;
      row.category = "DRAMA";
      row.title = "MOVIE " + std::to_string(i);
      table.insert(row.toRow());
    }
  });
}

double runFill(const fs::path& directory) {
  std::string program = std::string(REELBASE_BINARY_DIR) + "/src/reelbase";
  std::string dir = directory.string();
  char* argv[] = {program.data(), const_cast<char*>("--dir"), dir.data(), const_cast<char*>("fill"),
                  nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? secondsSince(start) : -1;
}

void fillFigures(const char* what, int movies, const char* interval) {
  testing::LoopbackServer server(testing::answerAsSources);
  auto settings = testing::fakeSettings(server);
  fs::path directory = fs::temp_directory_path() / "reelbase-lookup-bench";
  makeCatalogue(directory, movies);
  ::setenv("XDG_CONFIG_HOME", (directory / "config").c_str(), 1);
  ::setenv("REELBASE_TMDB_URL", settings.tmdbUrl.c_str(), 1);
  ::setenv("REELBASE_OMDB_URL", settings.omdbUrl.c_str(), 1);
  ::setenv("REELBASE_WIKIDATA_URL", settings.wikidataUrl.c_str(), 1);
  ::setenv("REELBASE_TMDB_KEY", testing::TestTmdbKey, 1);
  if (interval)
    ::setenv("REELBASE_LOOKUP_INTERVAL_MS", interval, 1);
  else
    ::unsetenv("REELBASE_LOOKUP_INTERVAL_MS");
  double seconds = runFill(directory);
  auto requests = static_cast<double>(server.requestCount());
  std::printf(
      "fill of %d movies (%s): %.2f s, %.0f requests, %.1f requests a second, %.2f "
      "requests a movie (goal <= 2)\n",
      movies, what, seconds, requests, requests / seconds, requests / movies);
  fs::remove_all(directory);
}

}  // namespace

int main() {
  roundTrips();
  fillFigures("no pause between requests", 1000, "0");
  fillFigures("the default pace", 50, nullptr);
  return 0;
}
