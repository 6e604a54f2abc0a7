/*
 * Checks reelbase stats on the statistics fixture's shelf of 8 movies, as text and as JSON. Counts
 * sort largest first, with ties by name and "unknown" last; personal ratings sort by value.
 * Because runCli's output is not a terminal, the text form has no bars. A last pair of tests feeds
 * names holding control bytes and checks that both forms survive them. They also check the exit
 * statuses 2 for a usage error and 1 for a missing catalogue.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_fixture.h"
#include "stats/stats_fixture.h"
#include "support/sqlite_dump.h"

// reelbase stats: the figures as text and as JSON, on the statistics' hand-counted shelf.
namespace reelbase::cli::testing {
namespace {

using reports::testing::ReportFixture;

void shelf(ReportFixture& f) {
  stats::testing::writeCatalogue(f.dir / "REELBASE.DB", stats::testing::shelf());
}

TEST(StatsCommand, TextWithoutBarsWhenNotATerminal) {
  ReportFixture f;
  shelf(f);
  CliRun run = runCli(f, {"stats"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  // Worked figures: 900 minutes is 15 h 00 min, and 2 of 8 lengths are unknown, so the average is
  // 900 / 6 = 150 minutes, 2 h 30 min. Each rating's share is of all 8 movies: 1 is 12.5 % and 2
  // is 25.0 %.
  EXPECT_EQ(run.output, R"(Movies          8
Types           5
Total length    15 h 00 min
Average length  2 h 30 min
Length unknown  2 movies
Oldest year     1979
Newest year     2019

Movies per personal rating
  3                         1   12.5 %
  7                         1   12.5 %
  8                         2   25.0 %
  9                         2   25.0 %
  unknown                   2   25.0 %

Movies per type
  CRIME                     3
  ACTION                    1
  COMEDY                    1
  DRAMA                     1
  HORROR                    1
  unknown                   1

Movies per decade
  1970s                     1
  1980s                     2
  1990s                     3
  2010s                     1
  unknown                   1

Movies per MPAA rating
  PG                        2
  R                         4
  unknown                   2

The twenty actors seen most often
  Al Pacino                 3
  Robert De Niro            3
  Julie Hagerty             1
  Ray Liotta                1
  Robert Hays               1
  Sigourney Weaver          1
  Tom Skerritt              1
  Zed                       1
)");
}

TEST(StatsCommand, JsonHasTheFiguresWithUnknownsAndTheActorsInOrder) {
  ReportFixture f;
  shelf(f);
  CliRun run = runCli(f, {"stats", "--json"});
  EXPECT_EQ(run.status, 0) << run.errors;
  // parse throws on output that is not valid JSON, which fails the test.
  auto json = nlohmann::json::parse(run.output);
  EXPECT_EQ(json["movies"], 8);
  EXPECT_EQ(json["types"], 5);
  EXPECT_EQ(json["total_minutes"], 900);
  EXPECT_EQ(json["by_type"],
            nlohmann::json::parse(R"({"CRIME": 3, "ACTION": 1, "COMEDY": 1, "DRAMA": 1,
                                      "HORROR": 1, "unknown": 1})"));
  EXPECT_EQ(json["by_decade"], nlohmann::json::parse(R"({"1970s": 1, "1980s": 2, "1990s": 3,
                                                         "2010s": 1, "unknown": 1})"));
  EXPECT_EQ(json["by_mpaa_rating"], nlohmann::json::parse(R"({"PG": 2, "R": 4, "unknown": 2})"));
  EXPECT_EQ(json["by_personal_rating"],
            nlohmann::json::parse(R"({"3": 1, "7": 1, "8": 2, "9": 2, "unknown": 2})"));
  // Eight actors, as in the text, because the shelf has fewer than twenty; the checks on the
  // first, second and last entries fix the tie order.
  ASSERT_EQ(json["top_actors"].size(), 8u);
  EXPECT_EQ(json["top_actors"][0], nlohmann::json::parse(R"({"name": "Al Pacino", "movies": 3})"));
  EXPECT_EQ(json["top_actors"][1],
            nlohmann::json::parse(R"({"name": "Robert De Niro", "movies": 3})"));
  EXPECT_EQ(json["top_actors"][7], nlohmann::json::parse(R"({"name": "Zed", "movies": 1})"));
}

// Names written by another program with escape sequences, control characters and bytes that
// are not UTF-8: the text shows '?' for them, the JSON stays valid and escapes them.
TEST(StatsCommand, UntrustedNamesAreMadeSafe) {
  ReportFixture f;
  stats::testing::writeCatalogue(f.dir / "REELBASE.DB", {});
  // The type is ESC followed by "[2J", and the first actor carries BEL and a lone 0xFF byte that
  // is not valid UTF-8.
  reelbase::testing::sqlExecute(
      f.dir / "REELBASE.DB",
      "INSERT INTO Movies (CATEGORY, MOVIETITLE, MPAARATING, YEAR, TIME, PERSRATING, ACTOR1, "
      "ACTOR2, COMMENTS1, COMMENTS2, COMMENTS3) VALUES (char(27) || '[2J', 'T', '', '', 0, 0, "
      "'Bad' || char(7) || CAST(x'ff' AS TEXT), '', '', '', '')");
  CliRun text = runCli(f, {"stats"});
  EXPECT_EQ(text.status, 0) << text.errors;
  EXPECT_EQ(text.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.output.find('\x07'), std::string::npos);
  // Only the control byte becomes '?'; the printable rest of the name stays.
  EXPECT_NE(text.output.find("?[2J"), std::string::npos) << text.output;

  CliRun json = runCli(f, {"stats", "--json"});
  EXPECT_EQ(json.status, 0) << json.errors;
  auto parsed = nlohmann::json::parse(json.output);
  EXPECT_EQ(parsed["by_type"], nlohmann::json::parse(R"({"\u001b[2J": 1})"));
  // The JSON keeps the control characters as escapes and reads the 0xFF byte as the character
  // U+00FF rather than dropping it.
  EXPECT_EQ(parsed["top_actors"][0]["name"], "Bad\u0007ÿ");
}

TEST(StatsCommand, ExitStatusOfFailures) {
  ReportFixture f;
  CliRun usage = runCli(f, {"stats", "--csv"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.errors.find("--csv"), std::string::npos) << usage.errors;

  std::filesystem::remove(f.dir / "REELBASE.DB");
  CliRun missing = runCli(f, {"stats"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find("no catalogue here"), std::string::npos) << missing.errors;
  // A failed stats run must not create the catalogue it looked for.
  EXPECT_FALSE(f.dir.exists("REELBASE.DB"));
}

}  // namespace
}  // namespace reelbase::cli::testing
