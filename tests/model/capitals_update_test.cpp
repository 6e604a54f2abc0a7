/*
 * Tests the update that re-capitalizes stored titles, types and ratings under the rule covering
 * every letter, against a real catalogue file in a temporary directory. Catalogue writes rows as
 * the old rule stored them and closes everything. Its movies() and types() read back in index
 * order and close again, so each read opens the file afresh. The tests check counts, that all
 * changes land in one commit, that rows which would become equal to another are left alone, and
 * that completeCatalogue runs the update once, recorded in the file version.
 */
#include "model/capitals_update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/catalogue_tables.h"
#include "model/movie_values.h"
#include "model/schema.h"
#include "platform/base/text.h"
#include "platform/store/file_version.h"
#include "support/temp_dir.h"

// A catalogue written while only a to z became capitals, brought up to date on a real file.
namespace reelbase::catalogue {
namespace {

using reelbase::testing::TempDir;

// A movie as the old rule stored it: the texts padded, nothing else changed.
MovieRow stored(const char* title, const char* type, const char* rating, const char* actor) {
  // Texts not set stay empty, so test rows differ only in title, type, rating and first actor.
  MovieTexts texts;
  texts[TitleField] = title;
  texts[TypeField] = type;
  texts[MpaaField] = rating;
  texts[StarringField] = actor;
  return movieRowFrom(texts);
}

struct Catalogue {
  TempDir dir;
  // Declared after dir, so the directory exists when the database file is opened in it.
  store::Database database{dir / "REELBASE.DB", store::Sync::Off};

  // Indexes are made before the rows go in. closeAll leaves no table open, so the code under test
  // opens its own.
  Catalogue(const std::vector<MovieRow>& movies, const std::vector<std::string>& types) {
    CatalogueTables tables = openCatalogue(database);
    createIndexes(database);
    for (const auto& movie : movies) tables.movies.insert(movie.toRow());
    for (const auto& type : types) tables.types.insert(TypeRow{type}.toRow());
    database.closeAll();
  }

  // Every movie as "title|type|rating|actor", in title order, and the types in order.
  std::vector<std::string> movies() {
    std::vector<std::string> out;
    store::Table& table = openMovies(database);
    // Title order is byte order, so ÅNGSTRÖM and ЛЕВИАФАН sort after HEAT.
    useIndex(table, TitleIndex);
    for (table.moveFirst(); !table.atEnd(); table.moveNext()) {
      MovieRow row = MovieRow::fromRow(table.retrieve());
      out.push_back(platform::trimRight(row.title) + "|" + platform::trimRight(row.category) + "|" +
                    platform::trimRight(row.mpaaRating) + "|" + platform::trimRight(row.actor1));
    }
    database.closeAll();
    return out;
  }
  std::vector<std::string> types() {
    std::vector<std::string> out;
    store::Table& table = openTypes(database);
    useIndex(table, TypeIndex);
    for (table.moveFirst(); !table.atEnd(); table.moveNext()) {
      out.push_back(platform::trimRight(TypeRow::fromRow(table.retrieve()).movieType));
    }
    database.closeAll();
    return out;
  }
};

TEST(CapitalsUpdate, ChangesOnlyWhatTheRuleChangesInOneWrite) {
  Catalogue catalogue({stored("AMéLIE", "COMéDIE", "R", "Audrey Tautou"),
                       stored("HEAT", "ACTION", "R", "Al Pacino"),
                       stored("ЛЕВИАФАН", "DRAMA", "r", "Aleksey Serebryakov"),
                       stored("ÅNGSTRöM", "DRAMA", "PG", "Åsa")},
                      {"ACTION", "COMéDIE", "DRAMA"});
  // Three movies change: AMéLIE with its type, ЛЕВИАФАН's rating r, and ÅNGSTRöM. HEAT stays, and
  // the one type that changes is COMéDIE.
  std::uint64_t before = catalogue.database.commits();
  CapitalsUpdate update = updateCapitals(catalogue.database);
  EXPECT_EQ(update.movies, 3);
  EXPECT_EQ(update.types, 1);
  EXPECT_TRUE(update.leftAlone.empty());
  EXPECT_EQ(catalogue.database.commits(), before + 1);
  EXPECT_EQ(catalogue.movies(), (std::vector<std::string>{
                                    "AMÉLIE|COMÉDIE|R|Audrey Tautou",
                                    "HEAT|ACTION|R|Al Pacino",
                                    "ÅNGSTRÖM|DRAMA|PG|Åsa",  // the actor stays as typed
                                    "ЛЕВИАФАН|DRAMA|R|Aleksey Serebryakov",
                                }));
  EXPECT_EQ(catalogue.types(), (std::vector<std::string>{"ACTION", "COMÉDIE", "DRAMA"}));

  // Up to date: nothing more is written.
  before = catalogue.database.commits();
  update = updateCapitals(catalogue.database);
  EXPECT_EQ(update.movies + update.types, 0);
  EXPECT_EQ(catalogue.database.commits(), before);
}

// Opening a catalogue brings it up to date once: the file then says so, and later opens read
// nothing (a movie stored the old way afterwards is not looked at again).
TEST(CapitalsUpdate, OpeningACatalogueBringsItUpToDateOnce) {
  Catalogue catalogue({stored("AMéLIE", "COMEDY", "R", "a")}, {"COMEDY"});
  // A newly written file has version 0, so the update is still due.
  EXPECT_EQ(store::fileVersion(catalogue.database.file()), 0);
  completeCatalogue(catalogue.database);
  EXPECT_EQ(catalogue.movies(), std::vector<std::string>{"AMÉLIE|COMEDY|R|a"});
  EXPECT_EQ(store::fileVersion(catalogue.database.file()), CapitalsForEveryLetter);

  // This row is written after the version is set, so the second open must not touch it.
  openMovies(catalogue.database).insert(stored("CAFé", "COMEDY", "", "b").toRow());
  catalogue.database.closeAll();
  std::uint64_t before = catalogue.database.commits();
  completeCatalogue(catalogue.database);
  EXPECT_EQ(catalogue.database.commits(), before);
  EXPECT_EQ(catalogue.movies(), (std::vector<std::string>{"AMÉLIE|COMEDY|R|a", "CAFé|COMEDY||b"}));
}

// AMéLIE would equal the AMÉLIE row, and the two SOLARIS rows would both become PG: those three
// rows stay. CAFé's row differs from CAFÉ's in its actor, so it alone changes.
TEST(CapitalsUpdate, MoviesThatWouldBecomeEqualAreLeftAsTheyAre) {
  Catalogue catalogue(
      {stored("AMéLIE", "COMEDY", "R", "Audrey Tautou"),
       stored("AMÉLIE", "COMEDY", "R", "Audrey Tautou"), stored("SOLARIS", "SF", "pg", "Natalya"),
       stored("SOLARIS", "SF", "Pg", "Natalya"), stored("CAFé", "COMéDIE", "", "x"),
       stored("CAFÉ", "COMÉDIE", "", "y")},
      {"COMEDY", "COMéDIE", "COMÉDIE", "SF"});
  CapitalsUpdate update = updateCapitals(catalogue.database);
  EXPECT_EQ(update.movies, 1);
  ASSERT_EQ(update.leftAlone.size(), 3u);
  EXPECT_EQ(update.leftAlone[0], stored("AMéLIE", "COMEDY", "R", "Audrey Tautou"));
  EXPECT_EQ(catalogue.movies(), (std::vector<std::string>{
                                    "AMÉLIE|COMEDY|R|Audrey Tautou",
                                    "AMéLIE|COMEDY|R|Audrey Tautou",
                                    "CAFÉ|COMÉDIE||x",
                                    "CAFÉ|COMÉDIE||y",
                                    "SOLARIS|SF|pg|Natalya",
                                    "SOLARIS|SF|Pg|Natalya",
                                }));
  // No movie holds COMéDIE any more, and Types held COMÉDIE already: the two are one.
  EXPECT_EQ(catalogue.types(), (std::vector<std::string>{"COMEDY", "COMÉDIE", "SF"}));
}

// The left-alone AMéLIE row still holds COMéDIE, so that type stays. CAFé's row changing adds
// COMÉDIE, which sorts first by bytes.
TEST(CapitalsUpdate, ATypeStillHeldByAMovieLeftAloneStaysBesideItsCapitals) {
  Catalogue catalogue({stored("AMéLIE", "COMéDIE", "R", "a"), stored("AMÉLIE", "COMÉDIE", "R", "a"),
                       stored("CAFé", "COMéDIE", "R", "b")},
                      {"COMéDIE"});
  CapitalsUpdate update = updateCapitals(catalogue.database);
  EXPECT_EQ(update.movies, 1);
  EXPECT_EQ(update.leftAlone.size(), 1u);
  EXPECT_EQ(catalogue.types(), (std::vector<std::string>{"COMÉDIE", "COMéDIE"}));
}

}  // namespace
}  // namespace reelbase::catalogue
