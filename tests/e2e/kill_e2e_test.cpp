#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "model/schema.h"
#include "sqlite_shell.h"
#include "support/temp_dir.h"
#include "tmux_session.h"

// The real program killed (SIGKILL) at random moments: during its first start, and while it
// writes a list to a file. Nothing it leaves behind may be half a file.
namespace reelbase::testing {
namespace {

// The program in tmux, its process id written to a file first so that it can be killed hard.
struct KillableProgram {
  explicit KillableProgram(const TempDir& program)
      : pidFile(program / ".pid"), session(command(program), options(program)) {}

  static std::string command(const TempDir& program) {
    return "sh -c 'echo $$ > \"" + (program / ".pid").string() + "\"; exec \"" +
           reelbaseBinary().string() + "\"'";
  }
  static TmuxOptions options(const TempDir& program) {
    TmuxOptions options;
    options.directory = program.path();
    return options;
  }

  void killHard() {
    std::ifstream in(pidFile);
    pid_t pid = 0;
    in >> pid;
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(session.waitForExit());
  }

  std::filesystem::path pidFile;
  TmuxSession session;
};

void installSettings(const TempDir& program) {
  program.write("REELBASE.CFG", " 1 \r\n");
  program.write("REELBASE.NAM", "KILL TEST\r\n");
}

// A start after the kill: when the catalogue is missing (or empty) it is created, and in any
// case F1 adds a movie.
void startAndAddAMovie(const TempDir& program, const std::string& title) {
  TmuxSession session(reelbaseBinary().string(), KillableProgram::options(program));
  ASSERT_TRUE(session.waitFor("Version")) << session.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitUntil([](const std::string& screen) {
    return screen.find("I create it for you.") != std::string::npos ||
           (screen.find("Movies  Utilities") != std::string::npos &&
            screen.find("< ") == std::string::npos);
  })) << session.screen();
  if (session.screen().find("I create it for you.") != std::string::npos) {
    session.sendKeys({"Enter"});
  }
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  session.sendKeys({"F1"});
  ASSERT_TRUE(session.waitFor("< Add/Edit Movie >")) << session.screen();
  typeFields(session, {title, "drama"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Do You Wish to Add Another??")) << session.screen();
  session.sendKeys({"Tab", "Enter"});
  ASSERT_TRUE(waitForMenu(session)) << session.screen();
  session.sendKeys({"C-x", "Enter"});
  ASSERT_TRUE(session.waitForExit()) << session.screen();
}

TEST(KillEndToEnd, FirstStartKilledAtRandomLeavesAUsableCatalogue) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (!sqliteAvailable()) GTEST_SKIP() << "sqlite3 is not installed";
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> delay(0, 150);
  int missing = 0, empty = 0, made = 0;
  for (int run = 0; run < 30; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TempDir program;
    installSettings(program);
    {
      KillableProgram first(program);
      ASSERT_TRUE(first.session.waitFor("Version")) << first.session.screen();
      first.session.sendKeys({"Enter"});
      ASSERT_TRUE(first.session.waitFor("I create it for you.")) << first.session.screen();
      first.session.sendKeys({"Enter"});
      std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
      first.killHard();
    }
    auto file = program / "REELBASE.DB";
    if (!program.exists("REELBASE.DB")) {
      ++missing;
    } else if (std::filesystem::file_size(file) == 0) {
      ++empty;
    } else {
      ++made;
    }
    startAndAddAMovie(program, "movie " + std::to_string(run));
    EXPECT_EQ(sqlite(file, "PRAGMA integrity_check; SELECT count(*) FROM Movies;"), "ok\n1\n");
    EXPECT_EQ(sqlite(file, "SELECT count(*) FROM sqlite_schema WHERE type = 'index';"),
              std::to_string(catalogue::indexDefinitions().size() + 2) + "\n");  // and Loans' two
  }
  std::printf("first start killed 30 times: catalogue missing %d, empty %d, made %d\n", missing,
              empty, made);
}

// A list of a few thousand movies written to MOVIES.LST over an earlier list, killed at random
// (20 times):
// the file is the earlier list or the whole new one, and no temporary file is left.
TEST(KillEndToEnd, ListKilledWhileWrittenLeavesTheEarlierOrTheNewFileWhole) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (!sqliteAvailable()) GTEST_SKIP() << "sqlite3 is not installed";
  TempDir program;
  installSettings(program);
  startAndAddAMovie(program, "first");
  auto file = program / "REELBASE.DB";
  ASSERT_EQ(sqlite(file,
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)"
                   " INSERT INTO Movies SELECT 'DRAMA', 'MOVIE ' || i, 'PG', '1990', 90, 3,"
                   " 'Ann Lee', 'Tom Wolfe', 'Seen twice.', '', '' FROM n;"),
            "");
  const std::string earlier = "the earlier list\r\n";
  // Summary, "File", MOVIES.LST; returns when the list is being written.
  auto startList = [&](KillableProgram& writer) {
    ASSERT_TRUE(writer.session.waitFor("Version")) << writer.session.screen();
    writer.session.sendKeys({"Enter"});
    ASSERT_TRUE(waitForMenu(writer.session)) << writer.session.screen();
    writer.session.sendKeys({"M-r", "s"});
    ASSERT_TRUE(writer.session.waitFor("< File >")) << writer.session.screen();
    writer.session.sendKeys({"Tab", "Enter"});
    ASSERT_TRUE(writer.session.waitFor("Print to File")) << writer.session.screen();
    writer.session.sendKeys({"Enter"});
  };
  // How long a whole list takes here, so that the kills fall before, during and after it.
  program.write("MOVIES.LST", earlier);
  auto started = std::chrono::steady_clock::now();
  {
    KillableProgram writer(program);
    startList(writer);
    started = std::chrono::steady_clock::now();
    ASSERT_TRUE(writer.session.waitUntil(
        [&](const std::string&) { return program.read("MOVIES.LST") != earlier; }, 60s));
  }
  auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  std::mt19937 random(8);
  std::uniform_int_distribution<long> delay(0, whole.count() * 5 / 4);
  int kept = 0, replaced = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    program.write("MOVIES.LST", earlier);
    KillableProgram writer(program);
    startList(writer);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    writer.killHard();

    std::string list = program.read("MOVIES.LST");
    if (list == earlier) {
      ++kept;
    } else {
      ++replaced;
      EXPECT_NE(list.find("You have  4001 movies in your library\r\n\f\r\n"), std::string::npos);
      EXPECT_TRUE(list.ends_with("\f\r\n"));
    }
    for (const auto& entry : std::filesystem::directory_iterator(program.path())) {
      auto name = entry.path().filename().string();
      EXPECT_TRUE(name == ".pid" || !name.starts_with(".")) << name;
    }
  }
  std::printf("list of %lld ms killed 20 times: earlier list kept %d, new list whole %d\n",
              static_cast<long long>(whole.count()), kept, replaced);
}

}  // namespace
}  // namespace reelbase::testing
