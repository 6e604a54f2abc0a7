#include <gtest/gtest.h>

#include "import/import.h"
#include "import_fixture.h"

namespace reelbase::importer {
namespace {

using namespace testing;
using reelbase::testing::TempDir;

struct FileCase {
  const char* name;
  std::string bytes;
  const char* map = "";  // as --map gives it
  bool cut = false;
  bool skipBad = false;
  std::vector<std::string> held = {};  // movies in the catalogue before, joined
  // The summary.
  std::int64_t movies = 0, duplicates = 0, refused = 0, longValues = 0;
  std::vector<std::string> refusals = {};  // "line: reason"
  std::vector<std::string> ignored = {};
  // The catalogue afterwards, in title order.
  std::vector<std::string> stored = {};
};

const char* const Plot =
    "A family saga in which the aging head of a crime dynasty hands over to his youngest son, "
    "while the story of his own early years in New York is told beside it.";

const char* const RefusedRows =
    "Title,Type,Starring\n"
    "Good One,Drama,Someone\n"
    "A title that runs on past forty characters,Drama,X\n"
    "Tabbed,\"Dra\tma\",X\n"
    "Too,Many,Fields,Here\n"
    "\"Two\nLines\",Drama,X\n"
    ",Drama,Nobody\n"
    "Last Good,Drama,Y\n";

const std::vector<std::string> RefusedReasons = {
    "3: Title is 42 cells wide, its field holds 40",
    "4: a control character in Type",
    "5: 4 fields where the heading has 3",
    "6: a control character in Title",
    "8: no title",
};

std::vector<FileCase> fileCases() {
  return {
      {.name = "semicolons, Windows-1252, CRLF and a byte-order mark",
       .bytes = "\xEF\xBB\xBFTitle;Genre;Year;Runtime;Rating\r\n"
                "Am\xE9lie;Romance;2001;122 min;R\r\n"
                "Caf\xE9 Society;Comedy, Drama;2016;96;PG-13\r\n",
       .movies = 2,
       .duplicates = 0,
       .refused = 0,
       .longValues = 0,
       .stored = {"AM\xC3\x89LIE|ROMANCE|R|2001|122|0|||||",
                  "CAF\xC3\x89 SOCIETY|COMEDY|PG-13|2016|96|0|||||"}},
      {.name = "a spreadsheet with columns of its own",
       .bytes = "Title,Year,Director,Type,Budget ($),Length\n"
                "The Matrix,1999,Wachowskis,Sci-Fi,63000000,136\n"
                "Heat,1995,Michael Mann,Crime,60000000,170\n"
                "\n"
                ",,,,,\n",
       .movies = 2,
       .duplicates = 0,
       .refused = 0,
       .longValues = 0,
       .ignored = {"Director", "Budget ($)"},
       .stored = {"HEAT|CRIME||1995|170|0|||||", "THE MATRIX|SCI-FI||1999|136|0|||||"}},
      {.name = "a sheet mapped by hand, with lists of actors and genres and a plot",
       .bytes = std::string("Original Title,Genre,Actors,Plot,Director,Released Year\n"
                            "The Godfather Part II,\"Crime, Drama\","
                            "\"Al Pacino, Robert De Niro, Robert Duvall\",\"") +
                Plot +
                "\",Francis Ford Coppola,1974\n"
                "Casablanca,Drama|Romance,Humphrey Bogart / Ingrid Bergman,"
                "A cynical nightclub owner protects an old flame.,Michael Curtiz,1942\n",
       .map = "Original Title=Title,Plot=Comments 1",
       .movies = 2,
       .duplicates = 0,
       .refused = 0,
       .longValues = 0,
       .ignored = {"Director"},
       .stored = {"CASABLANCA|DRAMA||1942|0|0|Humphrey Bogart|Ingrid Bergman|"
                  "A cynical nightclub owner protects an old flame.||",
                  "THE GODFATHER PART II|CRIME||1974|0|0|Al Pacino|Robert De Niro|"
                  "A family saga in which the aging head of a crime dynasty hands over to|"
                  "his youngest son, while the story of his own early years in New York is|"
                  "told beside it."}},
      {.name = "refused rows: reported by line, nothing stored",
       .bytes = RefusedRows,
       .movies = 2,
       .duplicates = 0,
       .refused = 5,
       .longValues = 1,
       .refusals = RefusedReasons,
       .stored = {}},
      {.name = "refused rows skipped on request",
       .bytes = RefusedRows,
       .skipBad = true,
       .movies = 2,
       .duplicates = 0,
       .refused = 5,
       .longValues = 1,
       .refusals = RefusedReasons,
       .stored = {"GOOD ONE|DRAMA|||0|0|Someone||||", "LAST GOOD|DRAMA|||0|0|Y||||"}},
      {.name = "long values cut to their fields",
       .bytes = "Title,Comments 1,Comments 2\n"
                "A title that runs on past forty characters,short,"
                "a second comment line that goes on and on past the seventy-three "
                "characters of its field\n",
       .cut = true,
       .movies = 1,
       .duplicates = 0,
       .refused = 0,
       .longValues = 2,
       .stored = {"A TITLE THAT RUNS ON PAST FORTY CHARACTE|COMEDY|||0|0|||short|"
                  "a second comment line that goes on and on past the seventy-three "
                  "characte|"}},
      {.name = "duplicates of the catalogue and of earlier rows skipped",
       .bytes = "Title,Type,Year,Length\n"
                "Heat,crime,1995,170\n"
                "Heat,Crime,1995,170 min\n"
                "Heat,Crime,1996,170\n"
                "Ronin,Action,1998,122\n"
                "Ronin,Action,1998,122\n",
       .held = {"HEAT|CRIME||1995|170|0|||||"},
       .movies = 2,
       .duplicates = 3,
       .refused = 0,
       .longValues = 0,
       .stored = {"HEAT|CRIME||1995|170|0|||||", "HEAT|CRIME||1996|170|0|||||",
                  "RONIN|ACTION||1998|122|0|||||"}},
      {.name = "numbers taken only when plain, cut or not",
       .bytes = "Title,Year,Length,Personal Rating\n"
                "Heat, 1995-12-15 ,170 minutes, 8 \n"
                "Ronin,25 Sep 1998,122 min,\n"
                "Huge,1e9,,\n"
                "Minus,,-5,\n"
                "Long,,1000,\n"
                "Rated,,,10\n",
       .cut = true,
       .skipBad = true,
       .movies = 2,
       .duplicates = 0,
       .refused = 4,
       .longValues = 0,
       .refusals = {"4: Year \"1e9\" is not a year or a date",
                    "5: Length \"-5\" is not a number of minutes",
                    "6: Length is 4 cells wide, its field holds 3",
                    "7: Personal Rating is 2 cells wide, its field holds 1"},
       .stored = {"HEAT|COMEDY||1995|170|8|||||", "RONIN|COMEDY||1998|122|0|||||"}},
      {.name = "a Type column holding a list too wide for the field",
       .bytes = "Title,Type\n"
                "Heat,\"Action, Crime, Drama\"\n"
                "Ronin,Sci-Fi/Thriller\n"
                "Brazil,Film/Noir\n",
       .movies = 3,
       .duplicates = 0,
       .refused = 0,
       .longValues = 0,
       .stored = {"BRAZIL|FILM/NOIR|||0|0|||||", "HEAT|ACTION|||0|0|||||",
                  "RONIN|SCI-FI|||0|0|||||"}},
      {.name = "the database's column names, tab-separated",
       .bytes = "MOVIETITLE\tCATEGORY\tmpaa_rating\tYEAR\tTIME\tPERSRATING\tACTOR1\tACTOR2\t"
                "COMMENTS1\tCOMMENTS2\tCOMMENTS3\n"
                "Alien\tHorror\tR\t1979\t117\t5\tSigourney Weaver\tTom Skerritt\tIn space, "
                "no one\t\"can hear\"\t\n",
       .movies = 1,
       .duplicates = 0,
       .refused = 0,
       .longValues = 0,
       .stored = {"ALIEN|HORROR|R|1979|117|5|Sigourney Weaver|Tom Skerritt|In space, no one|"
                  "can hear|"}},
  };
}

std::vector<std::string> lines(const std::vector<Refusal>& refusals) {
  std::vector<std::string> out;
  for (const auto& refusal : refusals) {
    out.push_back(std::to_string(refusal.line) + ": " + refusal.reason);
  }
  return out;
}

// Counts what an import job tells its progress sink.
struct RowsCounted : platform::ProgressSink {
  Answer movieSent(std::int64_t movies) override {
    sent = movies;
    ++calls;
    return Answer::GoOn;
  }
  void finished(std::int64_t movies) override { total = movies; }
  std::int64_t sent = 0;
  std::int64_t calls = 0;
  std::int64_t total = -1;
};

TEST(ImportFiles, FilesShapedLikeRealOnes) {
  for (const auto& c : fileCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    createCatalogue(dir / "REELBASE.DB");
    store::Database database(dir / "REELBASE.DB");
    addMovies(database, c.held);
    dir.write("movies.csv", c.bytes);

    ImportPlan plan = planFor(inspectFile(dir / "movies.csv"));
    plan.cut = c.cut;
    ASSERT_EQ(applyMapText(c.map, plan.layout.headings, plan.mapping), std::nullopt);
    std::vector<std::string> streamed;
    RowsCounted progress;
    ImportOptions options{.store = true,
                          .refusedStopsAll = !c.skipBad,
                          .refusals = [&](const Refusal& refusal) {
                            streamed.push_back(std::to_string(refusal.line) + ": " +
                                               refusal.reason);
                          },
                          .progress = &progress};
    auto run = runImport(database, plan, options);

    EXPECT_EQ(run.counts.movies, c.movies);
    EXPECT_EQ(run.counts.duplicates, c.duplicates);
    EXPECT_EQ(run.counts.refused, c.refused);
    EXPECT_EQ(run.counts.longValues, c.longValues);
    EXPECT_EQ(lines(run.counts.firstRefusals), c.refusals);
    EXPECT_EQ(streamed, c.refusals);
    EXPECT_EQ(run.counts.ignoredColumns, c.ignored);
    EXPECT_EQ(run.stored, c.refused == 0 || c.skipBad);
    // Every row read is counted as it goes, once, and the total ends the run.
    std::int64_t rows = c.movies + c.duplicates + c.refused;
    EXPECT_EQ(progress.sent, rows);
    EXPECT_EQ(progress.calls, rows);
    EXPECT_EQ(progress.total, rows);
    EXPECT_EQ(moviesOf(database), c.stored);
  }
}

TEST(ImportFiles, TypesKeptInStepUpToTheTypeLimit) {
  TempDir dir;
  createCatalogue(dir / "REELBASE.DB");
  store::Database database(dir / "REELBASE.DB");
  std::vector<std::string> held;
  for (int i = 0; i < 2998; ++i) held.push_back("M" + std::to_string(i) + "|T" + std::to_string(i));
  addMovies(database, held);
  // 2998 types: room for two more. An empty type is Add Movie's default, taking one place.
  dir.write("movies.csv", "Title,Type\nA,Western\nB,\nC,Noir\nD,Western\nE,Noir\n");
  ImportPlan plan = planFor(inspectFile(dir / "movies.csv"));
  // The summary counts the types as the store will keep them, and writes none.
  auto summary = runImport(database, plan, {});
  EXPECT_FALSE(summary.stored);
  EXPECT_EQ(summary.counts.typesLimited, 2);
  EXPECT_EQ(summary.counts.movies, 5);
  EXPECT_EQ(typesOf(database).size(), 2998u);

  auto run = runImport(database, plan, storing(true));
  EXPECT_EQ(run.counts.typesLimited, 2);
  ASSERT_TRUE(run.stored);
  EXPECT_EQ(run.counts.movies, 5);
  auto types = typesOf(database);
  EXPECT_EQ(types.size(), 3000u);
  EXPECT_TRUE(std::find(types.begin(), types.end(), "WESTERN") != types.end());
  EXPECT_TRUE(std::find(types.begin(), types.end(), "COMEDY") != types.end());
  auto movies = moviesOf(database);
  auto typeOf = [&](std::string_view title) {
    for (const auto& movie : movies) {
      if (movie.starts_with(std::string(title) + "|")) return split(movie)[1];
    }
    return std::string("?");
  };
  // Noir found Types full: its movies get the first type, as Add Movie gives them.
  EXPECT_EQ(typeOf("A"), "WESTERN");
  EXPECT_EQ(typeOf("B"), "COMEDY");
  EXPECT_EQ(typeOf("C"), types.front());
  EXPECT_EQ(typeOf("E"), types.front());
}

TEST(ImportFiles, HeadingsAndMapsThatDoNotFit) {
  TempDir dir;
  dir.write("sheet.csv", "Original Title,Director\nHeat,Michael Mann\n");
  auto plan = planFor(inspectFile(dir / "sheet.csv"));
  EXPECT_FALSE(mapsTitle(plan.mapping));
  EXPECT_EQ(plan.layout.samples, (std::vector<std::vector<std::string>>{{"Heat", "Michael Mann"}}));

  struct MapCase {
    const char* text;
    std::optional<std::string> error;
  };
  for (const auto& c : std::vector<MapCase>{
           {"original_title=title", std::nullopt},
           {"Director=None", std::nullopt},
           {"Producer=Title", "no column \"Producer\""},
           {"Director=Budget", "no movie value \"Budget\""},
           {"Director", "no '=' in \"Director\""},
       }) {
    auto mapping = plan.mapping;
    EXPECT_EQ(applyMapText(c.text, plan.layout.headings, mapping), c.error) << c.text;
  }
  // A field given to a second column leaves the first.
  auto mapping = plan.mapping;
  ASSERT_EQ(applyMapText("Original Title=Title,Director=Title", plan.layout.headings, mapping),
            std::nullopt);
  EXPECT_EQ(mapping, (Mapping{std::nullopt, catalogue::TitleField}));
}

}  // namespace
}  // namespace reelbase::importer
