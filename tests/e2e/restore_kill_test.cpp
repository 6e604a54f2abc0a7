#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/schema.h"
#include "support/sqlite_dump.h"
#include "support/temp_dir.h"
#include "support/torn_catalogue.h"
#include "tmux_session.h"

namespace reelbase::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void makeCatalogue(const fs::path& file, int first, int movies) {
  store::Database database(file);
  catalogue::openMovies(database);
  catalogue::openTypes(database);
  catalogue::createIndexes(database);
  database.closeAll();
  addMoviesDirectly(file, first, movies);
}

// Starts the real program as `reelbase --dir PROGRAM ARGUMENTS...`, its output thrown away.
pid_t start(const fs::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {reelbaseBinary().string(), "--dir", program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  pid_t child = fork();
  if (child != 0) return child;
  int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, 0);
  ::dup2(null, 1);
  ::dup2(null, 2);
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  _exit(127);
}

// How long a whole run takes, in microseconds.
long timed(const fs::path& program, const std::vector<std::string>& arguments) {
  auto begin = Clock::now();
  pid_t child = start(program, arguments);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin).count();
}

// A program directory holding the old catalogue and name file.
void resetProgram(const fs::path& program, const fs::path& original) {
  fs::remove_all(program);
  fs::create_directory(program);
  for (const char* name : {"REELBASE.DB", "REELBASE.NAM"}) {
    fs::copy_file(original / name, program / name);
  }
}

// The hidden temporary files and the restore's record left in the directory.
std::vector<std::string> leftovers(const fs::path& program) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(program)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(".") || name == "REELBASE.RESTORING") names.push_back(name);
  }
  return names;
}

// A real process restoring a backup (reelbase restore DIR --yes) is killed at random moments:
// every kill leaves a catalogue that passes the integrity check and is either the old one or the
// restored one, and an earlier catalogue kept beside it is the old one. The next start of the
// program (an export) leaves no temporary file, and the catalogue and the settings files all
// old or all restored.
TEST(RestoreKill, EveryKillLeavesTheOldCatalogueOrTheRestoredOneWhole) {
  TempDir work;
  auto original = work / "original";
  auto backup = work / "backup";
  auto program = work / "program";
  fs::create_directories(original);
  fs::create_directories(backup);
  makeCatalogue(original / "REELBASE.DB", 1, 600);
  makeCatalogue(backup / "REELBASE.DB", 10000, 1200);
  writeBytes(original / "REELBASE.NAM", "OLD LIBRARY\r\n");
  writeBytes(backup / "REELBASE.NAM", "RESTORED LIBRARY\r\n");
  // A settings file only the backup has: the program's directory gets it with the catalogue.
  writeBytes(backup / "REELBASE.CFG", "3\r\n");
  const auto oldCatalogue = dumpDatabase(original / "REELBASE.DB");
  const auto restoredCatalogue = dumpDatabase(backup / "REELBASE.DB");
  const std::vector<std::string> restore = {"restore", backup.string(), "--yes"};

  // The kills fall between the program's start-up and the end of a whole restore.
  resetProgram(program, original);
  long startUp = timed(program, {"--version"});
  long whole = timed(program, restore);
  ASSERT_EQ(dumpDatabase(program / "REELBASE.DB"), restoredCatalogue);
  auto seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", start-up " + std::to_string(startUp) +
               " us, restore " + std::to_string(whole) + " us");
  std::mt19937 random(seed);
  // A run that ended before its kill narrows the window: the machine runs faster than measured.
  long latest = whole;

  int leftOld = 0, leftRestored = 0, finished = 0, withLeftovers = 0;
  for (int round = 0; round < 36; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    resetProgram(program, original);
    pid_t child = start(program, restore);
    std::uniform_int_distribution<long> moment(std::min(startUp / 2, latest), latest);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
      ++finished;
      latest = latest * 17 / 20;
    }

    ASSERT_EQ(integrityOf(program / "REELBASE.DB"), "ok");
    auto catalogue = dumpDatabase(program / "REELBASE.DB");
    ASSERT_TRUE(catalogue == oldCatalogue || catalogue == restoredCatalogue);
    (catalogue == oldCatalogue ? leftOld : leftRestored)++;
    if (fs::exists(program / "REELBASE.DB.before-restore")) {
      EXPECT_EQ(integrityOf(program / "REELBASE.DB.before-restore"), "ok");
      EXPECT_EQ(dumpDatabase(program / "REELBASE.DB.before-restore"), oldCatalogue);
    }
    // The settings follow the catalogue: never restored before it.
    if (catalogue == oldCatalogue) {
      EXPECT_EQ(readBytes(program / "REELBASE.NAM"), "OLD LIBRARY\r\n");
    }
    withLeftovers += !leftovers(program).empty();

    // The next start finishes the restore or undoes what it began.
    timed(program, {"export", "-"});
    EXPECT_EQ(leftovers(program), std::vector<std::string>());
    ASSERT_EQ(integrityOf(program / "REELBASE.DB"), "ok");
    bool restored = dumpDatabase(program / "REELBASE.DB") == restoredCatalogue;
    EXPECT_EQ(readBytes(program / "REELBASE.NAM"),
              restored ? "RESTORED LIBRARY\r\n" : "OLD LIBRARY\r\n");
    EXPECT_EQ(fs::exists(program / "REELBASE.CFG"), restored);
  }
  std::cout << "[ figures  ] 36 kills: " << leftOld << " left the old catalogue, " << leftRestored
            << " the restored one (" << finished << " of them after the program had ended), "
            << withLeftovers << " left temporary files or a record for the next start; "
            << "start-up " << startUp << " us, whole restore " << whole << " us\n";
  EXPECT_LT(finished, 36) << "no kill interrupted a restore";
}

}  // namespace
}  // namespace reelbase::testing
