/*
 * Checks that export writes every movie as CSV with CRLF line ends and a fixed header, ordered by
 * type and then title. Fields are quoted only when they hold a comma or a quote, and inner quotes
 * are doubled. The output goes to the named file, or to standard output when no name or "-" is
 * given. A file that already exists is replaced whole. Each refusal names its reason, writes
 * nothing to standard output, and leaves the catalogue's bytes and the program's files untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_fixture.h"

namespace reelbase::cli::testing {
namespace {

using reports::testing::film;
using reports::testing::Film;
using reports::testing::ReportFixture;

// Look's order (type, then title); blanks, commas and quotes; the longest values; a number of
// three digits and an empty comment.
void catalogue(ReportFixture& f) {
  Film quoted = film("DRAMA", "SAY \"WHEN\", OR NOT");
  quoted.rating = "PG-13";
  quoted.year = "1999";
  quoted.minutes = 125;
  quoted.stars = 9;
  quoted.actor1 = "Zoë Ångström";
  quoted.actor2 = "";
  quoted.comments1 = "  Leading blanks stay";
  quoted.comments2 = "Two, commas, here";
  quoted.comments3 = "";
  // A ten-character type and a forty-character title, together with 20-character actors and a
  // 73-character comment, match the fixedWidth widths used for movie rows elsewhere in these
  // tests.
  Film longest = film("SCIFICTION", std::string(40, 'X'));
  longest.rating = "NC-17";
  longest.minutes = 5;
  longest.stars = 0;
  longest.actor1 = std::string(20, 'A');
  longest.actor2 = std::string(20, 'B');
  longest.comments1 = std::string(73, 'c');
  longest.comments2 = "";
  longest.comments3 = "";
  // The films are added in a mixed order. The expected text lists COMEDY, DRAMA, SCIFICTION, so
  // export must sort rather than keep the insertion order.
  f.addFilms({longest, quoted, film("COMEDY", "AIRPLANE")});
}

// Values not set above, such as AIRPLANE's year 1990, length 95 and actors, are those film()
// supplies. In "SAY \"WHEN\", OR NOT" the comma forces quotes and each inner quote is doubled. "
// Leading blanks stay" is written unquoted with its blanks kept.
const std::string Expected =
    "Title,Type,MPAA Rating,Year,Length,Personal Rating,Starring,Co-Starring,Comments 1,"
    "Comments 2,Comments 3\r\n"
    "AIRPLANE,COMEDY,PG,1990,95,3,Ann Lee,Tom Wolfe,Seen twice.,,\r\n"
    "\"SAY \"\"WHEN\"\", OR NOT\",DRAMA,PG-13,1999,125,9,Zoë Ångström,,  Leading blanks stay,"
    "\"Two, commas, here\",\r\n" +
    std::string(40, 'X') + ",SCIFICTION,NC-17,1990,5,0," + std::string(20, 'A') + "," +
    std::string(20, 'B') + "," + std::string(73, 'c') + ",,\r\n";

TEST(ExportCommand, WritesEveryMovieAsCsvToAFileOrStandardOutput) {
  ReportFixture f;
  catalogue(f);
  std::string path = (f.dir / "MOVIES.CSV").string();
  CliRun toFile = runCli(f, {"export", path});
  EXPECT_EQ(toFile.status, 0) << toFile.errors;
  EXPECT_EQ(f.file("MOVIES.CSV"), Expected);
  EXPECT_EQ(toFile.output, "");

  // Both forms reuse the same fixture, so they also show that the earlier export to a file changed
  // nothing in the catalogue.
  for (auto arguments : {std::vector<std::string>{"export"}, {"export", "-"}}) {
    CliRun toOutput = runCli(f, arguments);
    EXPECT_EQ(toOutput.status, 0) << toOutput.errors;
    EXPECT_EQ(toOutput.output, Expected);
  }
}

TEST(ExportCommand, ReplacesAnExistingFileWhole) {
  ReportFixture f;
  f.addFilms({film("COMEDY", "AIRPLANE")});
  // At 10000 bytes the old file is longer than the new text, so a write without truncation would
  // leave trailing 'o's after it.
  f.dir.write("OLD.CSV", std::string(10000, 'o'));
  CliRun run = runCli(f, {"export", (f.dir / "OLD.CSV").string()});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(f.file("OLD.CSV"),
            "Title,Type,MPAA Rating,Year,Length,Personal Rating,Starring,Co-Starring,Comments 1,"
            "Comments 2,Comments 3\r\nAIRPLANE,COMEDY,PG,1990,95,3,Ann Lee,Tom Wolfe,Seen "
            "twice.,,\r\n");
}

TEST(ExportCommand, RefusalsNameTheFileAndTheReason) {
  ReportFixture f;
  f.addFilms({film("COMEDY", "AIRPLANE")});
  // The database bytes are captured before any refusal and compared at the end, to prove that
  // aiming export at REELBASE.DB left it untouched.
  std::string database = f.file("REELBASE.DB");
  const std::tuple<std::vector<std::string>, int, std::string> Cases[] = {
      {{"export", "A.CSV", "B.CSV"}, 2, "one file name at most"},
      {{"export", "--all"}, 2, "unknown option --all"},
      {{"export", (f.dir / "REELBASE.DB").string()}, 1, "one of Reelbase's own files"},
      {{"export", (f.dir / "PLAIN.PRD").string()}, 1, "one of Reelbase's own files"},
      {{"export", (f.dir / "NONE" / "X.CSV").string()}, 1, "X.CSV: Path not found"},
  };
  for (const auto& [arguments, status, message] : Cases) {
    CliRun run = runCli(f, arguments);
    // The last argument identifies which case failed.
    EXPECT_EQ(run.status, status) << arguments.back();
    EXPECT_NE(run.errors.find(message), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
  }
  EXPECT_EQ(f.file("REELBASE.DB"), database);
  EXPECT_FALSE(f.dir.exists("PLAIN.PRD"));
}

}  // namespace
}  // namespace reelbase::cli::testing
