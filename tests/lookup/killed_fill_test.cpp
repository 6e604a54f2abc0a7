#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "model/schema.h"
#include "lookup/fake_sources.h"
#include "support/sqlite_dump.h"
#include "support/temp_dir.h"

extern char** environ;

namespace reelbase::lookup {
namespace {

using namespace std::chrono_literals;

constexpr int Movies = 300;

// The real program, `reelbase --dir DIR fill`, with its output to files of the directory.
pid_t startFill(const testing::TempDir& dir) {
  std::string program = std::string(REELBASE_BINARY_DIR) + "/src/reelbase";
  std::string directory = dir.path().string();
  std::string output = (dir / "fill.out").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (output + ".err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char* argv[] = {program.data(), const_cast<char*>("--dir"), directory.data(),
                  const_cast<char*>("fill"), nullptr};
  pid_t pid = 0;
  int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

int filledMovies(const testing::TempDir& dir) {
  return std::stoi(
      testing::sqlRows(dir / "REELBASE.DB", "SELECT count(*) FROM Movies WHERE TIME <> 0").at(0));
}

TEST(KilledFill, NothingIsDamagedAndTheNextRunFillsOnlyTheRest) {
  testing::TempDir dir;
  {
    store::Database database(dir / "REELBASE.DB", store::Sync::Off);
    catalogue::completeCatalogue(database);
    database.writeTogether([&] {
      auto& movies = catalogue::openMovies(database);
      for (int i = 1; i <= Movies; ++i) {
        catalogue::MovieRow row;
        row.category = "DRAMA";
        row.title = "MOVIE " + std::to_string(i);
        movies.insert(row.toRow());
      }
    });
  }
  testing::LoopbackServer server([](const testing::SeenRequest& request) {
    testing::Reply reply = testing::answerAsSources(request);
    reply.delay = 5ms;
    return reply;
  });
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  ::setenv("REELBASE_TMDB_URL", (server.url() + "/3").c_str(), 1);
  ::setenv("REELBASE_OMDB_URL", (server.url() + "/omdb/").c_str(), 1);
  ::setenv("REELBASE_WIKIDATA_URL", (server.url() + "/w/api.php").c_str(), 1);
  ::setenv("REELBASE_TMDB_KEY", testing::TestTmdbKey, 1);
  ::setenv("REELBASE_LOOKUP_INTERVAL_MS", "0", 1);

  pid_t pid = startFill(dir);
  ASSERT_GT(pid, 0);
  auto deadline = std::chrono::steady_clock::now() + 60s;
  while (server.requestCount() < Movies && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  waitFor(pid);

  EXPECT_EQ(testing::integrityOf(dir / "REELBASE.DB"), "ok");
  int filled = filledMovies(dir);
  EXPECT_GT(filled, 0);
  EXPECT_LT(filled, Movies);
  EXPECT_EQ(filled % 20, 0);  // committed in whole batches
  EXPECT_EQ(testing::sqlRows(dir / "REELBASE.DB", "SELECT count(*) FROM MovieSources").at(0),
            std::to_string(filled));

  std::size_t before = server.requestCount();
  pid = startFill(dir);
  ASSERT_GT(pid, 0);
  int status = waitFor(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.read("fill.out.err");
  EXPECT_EQ(filledMovies(dir), Movies);
  EXPECT_EQ(server.requestCount() - before, 2u * static_cast<std::size_t>(Movies - filled));
  EXPECT_EQ(testing::integrityOf(dir / "REELBASE.DB"), "ok");
}

}  // namespace
}  // namespace reelbase::lookup
