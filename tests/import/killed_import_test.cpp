/*
 * Forks a child that imports a large generated CSV into a catalogue already holding two movies,
 * then kills it with SIGKILL at a random moment after its write transaction has begun. From the
 * parent, it checks that the catalogue still holds exactly the earlier movies and their two types,
 * and that it passes SQLite's integrity check. All three rounds use the same file, so each round
 * also reopens whatever the previous killed child left behind. The random seed goes into the
 * trace, so a failing run names the seed that produced its delays.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "import/import.h"
#include "import_fixture.h"

namespace reelbase::importer {
namespace {

using namespace testing;
using reelbase::testing::TempDir;

std::string integrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    result = sqlite3_step(statement) == SQLITE_ROW
                 ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                 : "no answer";
    sqlite3_finalize(statement);
  }
  // Called even when the open failed, because sqlite3_open_v2 can still hand back a handle that
  // must be released; closing a null handle does nothing.
  sqlite3_close(db);
  return result;
}

// Runs only in the forked child and must leave through _exit rather than return, so the child
// never falls back into the test loop or runs the parent's gtest teardown. Exit code 0 means the
// import finished before the kill and 2 means it threw.
[[noreturn]] void importInChild(const std::filesystem::path& database,
                                const std::filesystem::path& csv) {
  try {
    store::Database catalogue(database);
    runImport(catalogue, planFor(inspectFile(csv)), storing());
    _exit(0);
  } catch (...) {
    _exit(2);
  }
}

TEST(KilledImport, LeavesNoneOfTheFileAndAWholeCatalogue) {
  TempDir dir;
  auto database = dir / "REELBASE.DB";
  createCatalogue(database);
  std::vector<std::string> held = {"HEAT|CRIME||1995|170|0|Al Pacino|Robert De Niro|||",
                                   "RONIN|ACTION||1998|122|0|Robert De Niro||||"};
  {
    store::Database catalogue(database);
    // The movies are read back after adding, so `held` is the catalogue's own rendering of them
    // and the later comparison does not depend on how addMovies normalises text.
    addMovies(catalogue, held);
    held = moviesOf(catalogue);
  }
  std::string csv = "Title,Type,Year,Starring,Comments 1\r\n";
  // 150000 rows with CRLF line ends and a quoted comma make the import long enough for the kill to
  // land inside it; they carry 50 different types and years from 1900 to 2019.
  for (int i = 0; i < 150000; ++i) {
    csv += "Movie " + std::to_string(i) + ",Type " + std::to_string(i % 50) + "," +
           std::to_string(1900 + i % 120) + ",Someone,\"A comment, quoted\"\r\n";
  }
  dir.write("movies.csv", csv);
  // SQLite's rollback journal sits beside the database under this name while a write transaction
  // is open, so its appearance tells the parent that the child is writing.
  auto journal = dir / "REELBASE.DB-journal";

  auto seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int round = 0; round < 3; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // importInChild never returns, so only the parent goes on past this line.
    if (child == 0) importInChild(database, dir / "movies.csv");
    // The write transaction has begun once the journal exists; then a while more.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(journal) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A further random 0 to 400 ms spreads the kill over different points of the transaction from
    // round to round.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that exited by itself says nothing about an interrupted import, so the round stops
    // the test.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended by itself in round " << round;

    // A fresh connection meets the journal the killed child left behind, and SQLite rolls it back
    // before reading, so nothing of the partial import may be visible.
    store::Database catalogue(database);
    EXPECT_EQ(moviesOf(catalogue), held) << "round " << round;
    EXPECT_EQ(typesOf(catalogue), (std::vector<std::string>{"ACTION", "CRIME"}));
    // Closed before integrityCheck so that its separate read-only connection is the only one on
    // the file.
    catalogue.closeAll();
    EXPECT_EQ(integrityCheck(database), "ok");
  }
}

}  // namespace
}  // namespace reelbase::importer
