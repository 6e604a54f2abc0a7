/*
 * Checks the import command's summary lines, refused-row messages and exit status, then counts the
 * rows stored in the movie table. Each case writes in.csv into a fresh fixture and puts the file's
 * path in place of FILE in both the arguments and the expected errors. The cases cover --dry-run,
 * --skip-bad (which imports the rows that pass), --cut (which shortens long values to their
 * field), and --map (which names columns). When a row is refused and --skip-bad is not given,
 * nothing is imported and the status is 1. Usage mistakes give status 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_fixture.h"
#include "model/movie_values.h"
#include "model/schema.h"
#include "platform/base/text.h"

namespace reelbase::cli::testing {
namespace {

using reports::testing::ReportFixture;

// The second data row's title is 42 characters, two more than the 40 the Title field holds. It is
// the row that gets refused or cut.
const char* const Movies =
    "Title,Type,Year\n"
    "Heat,Crime,1995\n"
    "A title that runs on past forty characters,Drama,2000\n"
    "Ronin,Action,1998\n";

// No column is named Title, so the titles are not found unless --map names the column.
const char* const Sheet = "Original Title,Director\nHeat,Michael Mann\n";

struct CliCase {
  const char* name;
  const char* bytes;
  std::vector<std::string> arguments;  // "FILE" stands for the file's path
  int status;
  std::string output;
  std::string errors;  // "FILE" stands for the file's path
  // stored is the number of rows in the movie table after the run.
  std::int64_t stored;
};

// Every FILE is replaced. The search resumes after the inserted path, so a path that itself
// contains FILE is not replaced again.
std::string withFile(std::string text, const std::string& file) {
  for (auto at = text.find("FILE"); at != std::string::npos; at = text.find("FILE", at)) {
    text.replace(at, 4, file);
    at += file.size();
  }
  return text;
}

TEST(ImportCommand, SummaryRefusalsAndExitStatus) {
  const std::string Summary2 =
      "2 movies to add, 0 already in the catalogue (skipped), 1 row refused\n"
      "1 value longer than its field\n";
  const std::string RefusedLine = "FILE: line 3: Title is 42 cells wide, its field holds 40\n";
  // Without --skip-bad the whole file adds nothing, even though two of its rows are fine. The dry
  // run stores nothing even with --skip-bad given. --map takes comma-separated COLUMN=FIELD pairs
  // and is accepted both as a separate argument and as --map=; naming a missing column is bad
  // usage.
  const std::vector<CliCase> cases = {
      {"dry run: the summary only",
       Movies,
       {"import", "FILE", "--dry-run", "--skip-bad"},
       0,
       Summary2,
       RefusedLine,
       0},
      {"refused rows: nothing imported",
       Movies,
       {"import", "FILE"},
       1,
       Summary2,
       RefusedLine +
           "reelbase: FILE: 1 row refused, nothing imported (--skip-bad imports the other rows)\n",
       0},
      {"--skip-bad imports the rest",
       Movies,
       {"import", "--skip-bad", "FILE"},
       0,
       Summary2 + "2 movies added, 0 already in the catalogue (skipped), 1 row refused\n",
       RefusedLine,
       2},
      {"--cut cuts the long title",
       Movies,
       {"import", "FILE", "--cut"},
       0,
       "3 movies to add, 0 already in the catalogue (skipped), 0 rows refused\n"
       "1 long value cut to its field\n"
       "3 movies added, 0 already in the catalogue (skipped), 0 rows refused\n",
       "",
       3},
      {"no title column: refused with its columns",
       Sheet,
       {"import", "FILE"},
       1,
       "",
       "reelbase: FILE: no column holds the titles; the columns are Original Title, Director "
       "(give one with --map \"COLUMN=Title\")\n",
       0},
      {"--map names the title column",
       Sheet,
       {"import", "FILE", "--map", "Original Title=Title,Director=Comments 1"},
       0,
       "1 movie to add, 0 already in the catalogue (skipped), 0 rows refused\n"
       "1 movie added, 0 already in the catalogue (skipped), 0 rows refused\n",
       "",
       1},
      {"a --map that does not fit is bad usage",
       Sheet,
       {"import", "FILE", "--map=Producer=Title"},
       2,
       "",
       "reelbase: import: --map: no column \"Producer\"\n",
       0},
      {"no file name",
       Movies,
       {"import", "--cut"},
       2,
       "",
       "reelbase: import: a file name (or - for standard input) is missing\n",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFixture f;
    f.dir.write("in.csv", c.bytes);
    std::string file = (f.dir / "in.csv").string();
    std::vector<std::string> arguments;
    for (const auto& argument : c.arguments) arguments.push_back(withFile(argument, file));
    auto run = runCli(f, arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, withFile(c.errors, file));
    // The movie table is read after the run, so the count shows what the import actually
    // committed. Dry runs and refused files must leave it at 0.
    EXPECT_EQ(catalogue::openMovies(f.context().database).rowCount(), c.stored);
    f.context().closeAll();
  }
}

// A catalogue written when only a to z became capitals holds "AMéLIE". A dry run writes nothing
// and so sees another movie; the import brings the catalogue up to date first and skips it.
TEST(ImportCommand, AnOlderCatalogueTakesTodaysCapitalsFirst) {
  ReportFixture f;
  catalogue::MovieTexts old;
  old[catalogue::TitleField] = "AMéLIE";
  old[catalogue::TypeField] = "COMEDY";
  store::Table& movies = catalogue::openMovies(f.context().database);
  std::int64_t before = movies.rowCount();
  // The row is inserted directly rather than through import, so the stored title keeps its
  // lower-case é.
  std::int64_t rowid = movies.insert(catalogue::movieRowFrom(old).toRow());
  // The tables are closed before the command runs, as runCli itself also does.
  f.context().closeAll();
  f.dir.write("in.csv", "Title,Type\nAmélie,Comedy\n");
  std::string file = (f.dir / "in.csv").string();

  auto dryRun = runCli(f, {"import", file, "--dry-run"});
  EXPECT_EQ(dryRun.output,
            "1 movie to add, 0 already in the catalogue (skipped), 0 rows refused\n");
  auto run = runCli(f, {"import", file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output,
            "0 movies to add, 1 already in the catalogue (skipped), 0 rows refused\n"
            "0 movies added, 1 already in the catalogue (skipped), 0 rows refused\n");
  store::Table& after = catalogue::openMovies(f.context().database);
  // The only new row is the one inserted above; the import adds none.
  EXPECT_EQ(after.rowCount(), before + 1);
  after.seekRowid(rowid);
  // The old row now reads AMÉLIE padded to 40. The import rewrote its capitals before it matched
  // the file's row against it.
  EXPECT_EQ(catalogue::MovieRow::fromRow(after.retrieve()).title,
            platform::fixedWidth("AMÉLIE", 40));
  f.context().closeAll();
}

TEST(ImportCommand, AMissingFileIsNamed) {
  ReportFixture f;
  auto run = runCli(f, {"import", (f.dir / "NONE.CSV").string()});
  EXPECT_EQ(run.status, 1);
  // A containment check, since the message may carry the full path before NONE.CSV.
  EXPECT_NE(run.errors.find("NONE.CSV: File not found"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace reelbase::cli::testing
