/*
 * Generates 400 distinct random movies whose texts mix separators, quotes and multi-byte letters,
 * and stores them in one catalogue. It exports that catalogue to CSV in memory and imports the CSV
 * into a second, empty catalogue. The import must refuse nothing, find no duplicates or ignored
 * columns, and give back the same set of movies. Importing the same file a second time must then
 * count every movie as a duplicate and add none. Both workspaces share one fixed clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "export/movie_export.h"
#include "import/import.h"
#include "import_fixture.h"
#include "model/movie_values.h"
#include "platform/base/text.h"
#include "platform/workspace.h"

namespace reelbase::importer {
namespace {

using namespace testing;
using reelbase::testing::TempDir;

// Collects the exported bytes in memory, so the CSV can be written into the target directory
// unchanged.
class StringSink : public platform::ByteSink {
 public:
  void write(std::string_view bytes) override { text += bytes; }
  std::string text;
};

// Characters that a CSV file must carry through: separators, quotes, letters beyond ASCII.
const std::vector<std::string> Alphabet = {
    "a", "b", "Z", "7",        " ",        ",",        ";",        "\"",       "'",
    "/", "|", "-", "\xC3\xA9", "\xC3\x9F", "\xC3\xB1", "\xC3\x98", "\xCE\xA9", "\xE2\x82\xAC"};

// Draws every value from one seeded mt19937, so the printed seed reproduces the whole catalogue;
// lengths come from each field's spec width.
class RandomMovies {
 public:
  explicit RandomMovies(unsigned seed) : random_(seed) {}

  // A text of up to `length` characters (often exactly `length`), no trailing blank.
  std::string text(std::size_t length, bool mayBeEmpty) {
    // One time in four the text takes the full width, so values at the column limit are tried.
    // Otherwise a length from 0 (or 1 when a value is required) up to the width is drawn; for
    // example, a required width-40 field gets 1 to 40 picks.
    std::size_t size = chance(4) ? length : pick(mayBeEmpty ? 0 : 1, length);
    std::string out;
    for (std::size_t i = 0; i < size; ++i) out += Alphabet[pick(0, Alphabet.size() - 1)];
    // Only the blank can make a text all blanks, so a required field that came out that way gets
    // its first character turned into "x" before trailing blanks are trimmed.
    if (platform::trimRight(out).empty() && !mayBeEmpty) out.replace(0, 1, "x");
    return platform::trimRight(out);
  }
  std::string digits(std::size_t length) {
    std::string out;
    // From zero up to `length` digits, so numeric fields may be empty or begin with zeros.
    for (std::size_t i = pick(0, length); i > 0; --i) out += char('0' + pick(0, 9));
    return out;
  }

  catalogue::MovieTexts movie() {
    using namespace catalogue;
    MovieTexts texts;
    texts[TitleField] = text(specOf(TitleField).width, false);
    texts[TypeField] = text(specOf(TypeField).width, false);
    texts[MpaaField] = text(specOf(MpaaField).width, true);
    texts[YearField] = digits(specOf(YearField).width);
    texts[LengthField] = digits(specOf(LengthField).width);
    texts[PersonalRatingField] = digits(specOf(PersonalRatingField).width);
    // The loop runs over ints, so each one is cast back to MovieField to look up its spec.
    for (int field :
         {StarringField, CoStarringField, Comments1Field, Comments2Field, Comments3Field}) {
      texts[field] = text(specOf(static_cast<MovieField>(field)).width, true);
    }
    return texts;
  }

 private:
  // True with a chance of one in `in`.
  bool chance(int in) { return pick(1, in) == 1; }
  std::size_t pick(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(random_);
  }
  std::mt19937 random_;
};

// Takes its argument by value and returns it sorted, so two lists can be compared as sets without
// caring about row order.
std::vector<std::string> sorted(std::vector<std::string> values) {
  std::sort(values.begin(), values.end());
  return values;
}

TEST(ImportRoundTrip, AnExportedCatalogueComesBackWhole) {
  auto seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  RandomMovies random(seed);
  TempDir source, target;
  createCatalogue(source / "REELBASE.DB");
  createCatalogue(target / "REELBASE.DB");
  platform::FixedClock clock({2026, 12, 12});

  // Values may hold '|': the movies are compared with a separator no value holds.
  constexpr char Separator = '\x1F';
  std::set<std::string> seen;
  std::vector<catalogue::MovieTexts> movies;
  while (movies.size() < 400) {
    auto movie = catalogue::normaliseTexts(random.movie());
    // Movies are kept distinct after normalising, because a repeated movie would be counted as a
    // duplicate on import and the counts below require none.
    if (seen.insert(joined(movie, Separator)).second) movies.push_back(movie);
  }
  Workspace from(Environment::fromProcess(source.path()), clock);
  addMovies(from.database, movies);
  // Read back from the source, so `held` is what the catalogue actually stores and what the export
  // writes out.
  auto held = moviesOf(from.database, Separator);
  ASSERT_EQ(held.size(), movies.size());

  StringSink csv;
  platform::NoProgress progress;
  exporting::exportMovies(from, csv, progress);
  target.write("movies.csv", csv.text);

  Workspace into(Environment::fromProcess(target.path()), clock);
  auto plan = planFor(inspectFile(target / "movies.csv"));
  auto run = runImport(into.database, plan, storing(true));
  // On a failure, the first refusal's reason is printed when there is one.
  EXPECT_EQ(run.counts.refused, 0)
      << (run.counts.firstRefusals.empty() ? "" : run.counts.firstRefusals[0].reason);
  EXPECT_EQ(run.counts.duplicates, 0);
  EXPECT_TRUE(run.counts.ignoredColumns.empty());
  ASSERT_TRUE(run.stored);
  EXPECT_EQ(run.counts.movies, static_cast<std::int64_t>(held.size()));
  EXPECT_EQ(sorted(moviesOf(into.database, Separator)), sorted(held));

  // The same file again finds every movie in the catalogue already.
  auto again = runImport(into.database, plan, storing(true));
  // Every movie already stored is recognised, so the second run counts all of them as duplicates
  // and stores none.
  EXPECT_EQ(again.counts.duplicates, static_cast<std::int64_t>(held.size()));
  EXPECT_EQ(again.counts.movies, 0);
}

}  // namespace
}  // namespace reelbase::importer
