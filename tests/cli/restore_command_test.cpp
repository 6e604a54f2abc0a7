/*
 * Checks the restore subcommand, which replaces the program directory's catalogue and REELBASE.NAM
 * with a backup directory's. CliRestore builds both directories, 5 movies against 9, with
 * different name files. Its run() calls runCommandLine directly with descriptors for standard
 * input and output, so each case supplies the answer to the question. restored() is the success
 * test. Every failing case must leave the program's catalogue and name file unchanged.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "model/schema.h"
#include "platform/device/clock.h"
#include "support/sqlite_dump.h"
#include "support/temp_dir.h"
#include "support/torn_catalogue.h"

namespace reelbase::cli {
namespace {

namespace fs = std::filesystem;
using reelbase::testing::dumpDatabase;
using reelbase::testing::TempDir;

// The schema is built and the database closed before addMoviesDirectly fills in the `movies` rows
// through its own access to the file.
void makeCatalogue(const fs::path& file, int movies) {
  store::Database database(file);
  catalogue::openMovies(database);
  catalogue::openTypes(database);
  catalogue::createIndexes(database);
  database.closeAll();
  reelbase::testing::addMoviesDirectly(file, 1, movies);
}

struct Run {
  int status = -1;
  std::string output;
  std::string errors;
};

// The program's directory with a catalogue of 5 movies, and a backup of 9 in another directory.
struct CliRestore {
  TempDir program;
  TempDir backup;
  // A fixed clock keeps any date the command uses the same in every run.
  platform::FixedClock clock{platform::Date{2026, 12, 12}};

  CliRestore() {
    makeCatalogue(program / "REELBASE.DB", 5);
    makeCatalogue(backup / "REELBASE.DB", 9);
    program.write("REELBASE.NAM", "CURRENT\r\n");
    backup.write("REELBASE.NAM", "BACKED UP\r\n");
  }

  // Runs the command line with `input` on standard input.
  Run run(std::vector<std::string> arguments, const std::string& input = "") {
    // Input is passed as a file descriptor; an empty string gives immediate end of file, which the
    // "" case treats as no answer.
    program.write("STDIN.IN", input);
    int in = ::open((program / "STDIN.IN").c_str(), O_RDONLY | O_CLOEXEC);
    int out =
        ::open((program / "STDOUT.OUT").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::ostringstream errors;
    Streams streams{out, errors, -1, false, in};
    Environment environment;
    environment.directory = program.path();
    Run result;
    result.status = runCommandLine(arguments, environment, clock, streams);
    ::close(in);
    ::close(out);
    // Both files are read and then deleted, so they do not linger in the program directory beside
    // the catalogue it restores into.
    result.output = program.read("STDOUT.OUT");
    fs::remove(program / "STDOUT.OUT");
    fs::remove(program / "STDIN.IN");
    result.errors = errors.str();
    return result;
  }

  // Success means three things at once: the catalogues dump equal, the name file is the backup's,
  // and the old catalogue was kept as REELBASE.DB.before-restore.
  bool restored() const {
    return dumpDatabase(program / "REELBASE.DB") == dumpDatabase(backup / "REELBASE.DB") &&
           program.read("REELBASE.NAM") == "BACKED UP\r\n" &&
           program.exists("REELBASE.DB.before-restore");
  }
};

// The question on standard input, or --yes: only a yes restores; anything else changes nothing
// and ends with status 1.
TEST(CliRestore, RestoresOnYesOnly) {
  struct Case {
    std::vector<std::string> extra;
    std::string input;
    int status;
  };
  // --yes and -y skip the question even with "n" waiting on input; " YES " is accepted after
  // trimming and in any case, while "yesterday" shows that a prefix is not enough.
  const Case cases[] = {
      {{"--yes"}, "", 0}, {{"-y"}, "n\n", 0}, {{}, "y\n", 0}, {{}, " YES \n", 0},
      {{}, "n\n", 1},     {{}, "\n", 1},      {{}, "", 1},    {{}, "yesterday\n", 1},
  };
  for (const auto& c : cases) {
    CliRestore t;
    std::vector<std::string> arguments = {"restore", t.backup.path().string()};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    SCOPED_TRACE(::testing::PrintToString(c.extra) + " answer " +
                 ::testing::PrintToString(c.input));
    auto before = dumpDatabase(t.program / "REELBASE.DB");
    auto run = t.run(arguments, c.input);
    EXPECT_EQ(run.status, c.status) << run.errors;
    // The comparison of 9 backed-up against 5 current movies is shown in every case, whether or
    // not the question follows.
    EXPECT_NE(run.output.find("Movies                        9                 5"),
              std::string::npos)
        << run.output;
    bool asked =
        run.output.find("Replace the current catalogue and settings with the backup? [y/N]") !=
        std::string::npos;
    EXPECT_EQ(asked, c.extra.empty()) << run.output;
    if (c.status == 0) {
      EXPECT_TRUE(t.restored());
      EXPECT_NE(run.output.find("The catalogue now holds 9 movies."), std::string::npos);
      // The kept file must hold exactly the catalogue as it was before the run.
      EXPECT_EQ(dumpDatabase(t.program / "REELBASE.DB.before-restore"), before);
    } else {
      EXPECT_EQ(dumpDatabase(t.program / "REELBASE.DB"), before);
      EXPECT_FALSE(t.program.exists("REELBASE.DB.before-restore"));
      EXPECT_EQ(run.errors, "reelbase: Nothing was changed.\n");
    }
  }
}

TEST(CliRestore, RefusalsAndUsage) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // "BACKUP" stands for the backup directory
    std::string backupContents;          // written as its REELBASE.DB unless empty
    int status;
    const char* error;
  };
  // In backupContents, "-" deletes the backup's REELBASE.DB, longer text replaces it with a
  // foreign file, and empty leaves the 9-movie backup.
  const Case cases[] = {
      {"no directory", {"restore"}, "", 2, "restore needs the directory"},
      {"two directories", {"restore", "BACKUP", "BACKUP"}, "", 2, "restore takes one directory"},
      {"unknown option", {"restore", "--force", "BACKUP"}, "", 2, "unknown option --force"},
      {"no such directory", {"restore", "BACKUP/none", "--yes"}, "", 1, "none: no such directory"},
      {"no copy there", {"restore", "BACKUP", "--yes"}, "-", 1, "There is no backup on"},
      {"a foreign file",
       {"restore", "BACKUP", "--yes"},
       "Title,Year\n",
       1,
       "is not\nreelbase: a Reelbase catalogue."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CliRestore t;
    if (c.backupContents == "-") fs::remove(t.backup / "REELBASE.DB");
    if (c.backupContents.size() > 1) t.backup.write("REELBASE.DB", c.backupContents);
    std::vector<std::string> arguments;
    for (std::string argument : c.arguments) {
      // Only the leading six characters are replaced, so "BACKUP/none" becomes the backup's path
      // followed by "/none".
      if (argument.starts_with("BACKUP")) argument.replace(0, 6, t.backup.path().string());
      arguments.push_back(argument);
    }
    auto before = t.program.read("REELBASE.DB");
    auto run = t.run(arguments);
    EXPECT_EQ(run.status, c.status) << run.errors;
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
    EXPECT_EQ(t.program.read("REELBASE.DB"), before);
    EXPECT_EQ(t.program.read("REELBASE.NAM"), "CURRENT\r\n");
  }
}

}  // namespace
}  // namespace reelbase::cli
