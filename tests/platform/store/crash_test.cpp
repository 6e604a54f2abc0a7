/*
 * In each of 30 rounds, forks a child that inserts films endlessly into an indexed REELBASE.DB and
 * kills it with SIGKILL at a random moment. After every kill the parent reopens the store, runs
 * SQLite's integrity check and compares the row count with the inserts the child reported. The
 * child reports a number through a pipe only after its insert returned, so the reported set is a
 * lower bound of what must survive. The seed is traced so a failing run can be repeated.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "film_store.h"
#include "support/sqlite_dump.h"

namespace reelbase::testing {
namespace {

// The title carries the number, so the final check can find each reported insert by title.
std::string titleOf(int number) {
  return "ROW " + std::to_string(number);
}

// The child: inserts rows from `first` on and reports each number once its insert returned.
[[noreturn]] void insertForever(const std::filesystem::path& file, int first, int report) {
  try {
    store::Database database(file);
    auto& films = database.open(1, "Films", filmDefinition());
    for (int number = first;; ++number) {
      // The id is taken modulo 30000 because film() narrows it to a 16-bit integer.
      films.insert(film("DRAMA", titleOf(number), number % 30000, "Actor"));
      if (write(report, &number, sizeof number) != sizeof number) _exit(3);
    }
  } catch (...) {
    // _exit keeps the forked copy from running destructors and test-framework exit handlers that
    // belong to the parent. Exit codes 2 and 3 make the WIFSIGNALED check fail.
    _exit(2);
  }
}

bool readNumber(int pipe, int& number) {
  return read(pipe, &number, sizeof number) == static_cast<ssize_t>(sizeof number);
}

TEST(StoreCrash, AKilledWriterNeverDamagesTheFileNorLosesAnInsertThatReturned) {
  TempDir dir;
  auto file = dir / "REELBASE.DB";
  {
    store::Database database(file);
    database.open(1, "Films", filmDefinition());
    database.createIndex("TitleIndex", "Films", false, {"MovieTitle"});
    database.createIndex("ShowIndex", "Films", false, {"Category", "MovieTitle"});
  }
  auto seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::set<int> returned;

  for (int round = 0; round < 30; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      insertForever(file, round * 1000 + 1, fds[1]);
    }
    // The parent must drop its write end: otherwise the pipe never reaches end of file and the
    // drain after the kill would block forever.
    close(fds[1]);
    // A few inserts, then a kill at a random moment, most likely inside an insert.
    int wanted = std::uniform_int_distribution<int>(1, 6)(random);
    int number = 0;
    for (int seen = 0; seen < wanted && readNumber(fds[0], number); ++seen) returned.insert(number);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Reaping first means every number the child wrote is already in the pipe before the drain
    // reads it.
    waitpid(child, &status, 0);
    while (readNumber(fds[0], number)) returned.insert(number);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

    // The store opens the file (rolling back an interrupted insert) and finds it whole.
    store::Database database(file);
    // Reopening rolls back an interrupted insert. The count may exceed the reported inserts,
    // because a kill between the commit and the pipe write loses only the report.
    auto rows = database.open(1, "Films", filmDefinition()).rowCount();
    database.closeAll();
    ASSERT_EQ(sqlRows(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_GE(rows, static_cast<std::int64_t>(returned.size()));
  }

  std::set<std::string> titles;
  for (const auto& title : sqlRows(file, "SELECT MOVIETITLE FROM Films")) titles.insert(title);
  for (int number : returned) EXPECT_TRUE(titles.contains(titleOf(number))) << number;
  // Each round waits for at least one report, so 30 rounds that each got that far give at least 30
  // distinct numbers.
  EXPECT_GE(returned.size(), 30u);
}

}  // namespace
}  // namespace reelbase::testing
