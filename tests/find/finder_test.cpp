/*
 * Exercises Finder, which looks for a term in each movie's title, actors or type and lists the
 * matches in a fixed order. A search begins with search, advances with step or runs to its end
 * with finish; count, lines and indexOf then read the results. A Finder can also build a folded
 * copy of the movies (awaitCopy, ready, builds). The tests check that the copy agrees with reads
 * of the file, is kept current by noteChanged, and is built again when the file changes without a
 * note. lookPlace gives a movie's 1-based place in Look's order.
 */
#include "find/finder.h"

#include <gtest/gtest.h>

#include "find_fixture.h"
#include "model/schema.h"

namespace reelbase::find {
namespace {

using testing::Catalogue;
using testing::Film;

std::vector<std::string> titlesOf(const std::vector<FoundMovie>& found) {
  std::vector<std::string> titles;
  for (const auto& movie : found)
    titles.push_back(movie.title + "/" + movie.type + "/" + movie.year);
  return titles;
}

// Runs one search to its end and fetches every line, so tests compare complete result lists.
std::vector<FoundMovie> everyLine(Finder& finder, std::string_view term) {
  finder.search(term);
  finder.finish();
  return finder.lines(0, finder.count());
}

TEST(Finder, ListsMatchesByTitleThenTypeThenYearThenRowid) {
  Catalogue c;
  auto second = c.add({"ALIEN", "SCI-FI", "1979", "Sigourney Weaver"});
  c.add({"ZELIG", "COMEDY", "1983", "Woody Allen", "Ali Enders"});
  c.add({"ZELIG", "COMEDY", "1983", "Woody Allen", "Alien Ant"});
  auto first = c.add({"ALIEN", "HORROR", "1979", "Sigourney Weaver"});
  c.add({"ALIENS", "SCI-FI", "1986", "Sigourney Weaver"});
  auto third = c.add({"ALIEN", "SCI-FI", "1979", "Sigourney Weaver"});
  c.add({"ALIEN", "SCI-FI", "1978"});
  c.add({"BRAZIL", "SCI-FI", "1985", "Jonathan Pryce"});
  Finder finder(c.database);

  // Only the ZELIG with actor "Alien Ant" matches; "Ali Enders" does not contain the term. Ties
  // are broken by type (HORROR first), then year (1978 before 1979), then rowid for the two SCI-FI
  // 1979 rows.
  auto found = everyLine(finder, "alien");
  EXPECT_EQ(titlesOf(found), (std::vector<std::string>{"ALIEN/HORROR/1979", "ALIEN/SCI-FI/1978",
                                                       "ALIEN/SCI-FI/1979", "ALIEN/SCI-FI/1979",
                                                       "ALIENS/SCI-FI/1986", "ZELIG/COMEDY/1983"}));
  EXPECT_EQ(found[0].rowid, first);
  EXPECT_EQ(found[2].rowid, second);
  EXPECT_EQ(found[3].rowid, third);
  EXPECT_EQ(finder.count(), 6);
  EXPECT_EQ(finder.indexOf(third), 3);
  // A rowid not among the results gives nullopt.
  EXPECT_EQ(finder.indexOf(12345), std::nullopt);
}

TEST(Finder, ResultLinesCarryTheShownValuesAndAnyWindowOfThem) {
  Catalogue c;
  auto rowid = c.add({"AMéLIE", "COMEDY", "2001", "Audrey Tautou", "Mathieu Kassovitz", "R"});
  std::vector<std::string> titles;
  for (int i = 0; i < 30; ++i) titles.push_back("FILLER " + std::to_string(100 + i));
  // The 30 fillers arrive through another connection; the Finder made afterwards still lists them.
  c.addMany(30, [&](int i) { return Film{titles[static_cast<std::size_t>(i)], "DRAMA", "1990"}; });
  Finder finder(c.database);

  // The term has capitals and É while the stored title has é; both fold alike.
  finder.search("AMÉLIE");
  finder.finish();
  ASSERT_EQ(finder.count(), 1);
  // A line carries rowid, title, type, year, rating and both actors as stored, not folded.
  EXPECT_EQ(finder.lines(0, 10), (std::vector<FoundMovie>{{rowid, "AMéLIE", "COMEDY", "2001", "R",
                                                           "Audrey Tautou", "Mathieu Kassovitz"}}));

  finder.search("");
  finder.finish();
  EXPECT_EQ(finder.count(), 31);
  // AMéLIE sorts first, so FILLER 128 is index 29 of 31 and only two lines remain; starting at 31
  // gives none.
  auto window = finder.lines(29, 10);  // past the end: what there is
  EXPECT_EQ(titlesOf(window),
            (std::vector<std::string>{"FILLER 128/DRAMA/1990", "FILLER 129/DRAMA/1990"}));
  EXPECT_TRUE(finder.lines(31, 5).empty());
}

TEST(Finder, ANewSearchDropsTheOneBefore) {
  Catalogue c;
  std::vector<std::string> titles;
  for (int i = 0; i < 500; ++i) titles.push_back("MOVIE " + std::to_string(1000 + i));
  c.addMany(500, [&](int i) { return Film{titles[static_cast<std::size_t>(i)], "DRAMA"}; });
  Finder finder(c.database);
  finder.search("movie");
  // A zero budget lets step do only one slice, so the first search is unfinished when the second
  // starts; none of its matches may leak through.
  finder.step(std::chrono::microseconds(0));  // one small slice, not to the end
  finder.search("1499");
  finder.finish();
  // The year is empty because these films were added without one.
  EXPECT_EQ(titlesOf(finder.lines(0, 5)), std::vector<std::string>{"MOVIE 1499/DRAMA/"});
}

// Look pages Movies in ShowIndex order (type, title, then rowid).
TEST(Finder, LookPlaceIsTheMoviesPositionInLooksOrder) {
  Catalogue c;
  std::vector<std::int64_t> rowids;
  const char* types[] = {"DRAMA", "COMEDY", "HORROR", "COMEDY"};
  for (int i = 0; i < 40; ++i) {
    // Seven titles and four types over 40 movies give many ties, so the rowid tie-break decides
    // much of the order.
    rowids.push_back(c.add({"T" + std::to_string(i % 7), types[i % 4], "2000"}));
  }
  std::vector<std::int64_t> walked;
  {
    auto& movies = catalogue::openMovies(c.database);
    // Walking Movies by ShowIndex through the store gives the reference order for lookPlace.
    movies.setIndex(catalogue::ShowIndex);
    for (movies.moveFirst(); !movies.atEnd(); movies.moveNext()) walked.push_back(movies.rowid());
    c.database.closeAll();
  }
  Finder finder(c.database);
  for (std::size_t place = 0; place < walked.size(); ++place) {
    // Places count from 1.
    EXPECT_EQ(finder.lookPlace(walked[place]), static_cast<std::int64_t>(place) + 1);
  }
  c.remove(rowids[5]);
  // A removed movie has no place.
  EXPECT_EQ(finder.lookPlace(rowids[5]), std::nullopt);
}

// The same searches through the file and through the folded copy.
TEST(Finder, TheCopyFindsWhatTheFileReadFinds) {
  Catalogue c;
  c.addMany(300, [](int i) {
    // The texts hold accents, the ligature Œ, and characters that SQL treats specially in strings
    // and patterns (%, _, ', \).
    static const char* titles[] = {"AMéLIE", "L'AMOUR À 100%", "THE_END", "ÉTÉ", "ZORRO"};
    static const char* actors[] = {"Audrey Tautou", "Œdipe Roi", "Müller", "", "O'Brien \\ Co"};
    static const char* types[] = {"COMEDY", "DRAMA", "SCI-FI"};
    return Film{titles[i % 5], types[i % 3], i % 2 ? "1999" : "2001", actors[(i / 5) % 5],
                actors[(i / 7) % 5]};
  });
  // With false as third argument no copy is built, so byFile answers from the file and never
  // becomes ready.
  Finder byFile(c.database, {}, false);
  Finder byCopy(c.database);
  ASSERT_TRUE(byCopy.awaitCopy());
  EXPECT_FALSE(byFile.ready());
  for (const char* term : {"a", "amelie", "ÉTÉ", "ete", "100%", "%", "_", "'", "\\", "oedipe",
                           "MULLER", "comedy", "dy", "nothing at all", "audrey tautou", ""}) {
    auto expected = everyLine(byFile, term);
    EXPECT_EQ(everyLine(byCopy, term), expected) << term;
  }
  EXPECT_EQ(byCopy.count(), 300);  // the empty term: every movie
  // "_" is literal: it only appears in THE_END, one title in five, so 60 of 300.
  EXPECT_EQ(everyLine(byCopy, "_").size(), 60u);
  EXPECT_GT(byCopy.copyBytes(), 0u);
}

TEST(Finder, TheCopyKeepsInStepWithTheProgramsAddEditAndDelete) {
  Catalogue c;
  auto keep = c.add({"BRAZIL", "SCI-FI", "1985", "Jonathan Pryce"});
  auto gone = c.add({"ALIEN", "HORROR", "1979", "Sigourney Weaver"});
  Finder finder(c.database);
  ASSERT_TRUE(finder.awaitCopy());

  auto added = c.add({"ALIENS", "SCI-FI", "1986", "Sigourney Weaver"});
  // Changes made through the store are reported by rowid, letting the copy update just that row.
  finder.noteChanged(added);
  c.edit(keep, {"BRAZIL", "SCI-FI", "1985", "Sigourney Weaver"});
  finder.noteChanged(keep);
  c.remove(gone);
  finder.noteChanged(gone);
  auto first = c.add({"AAA", "DRAMA", "2000", "Weaver Junior"});
  finder.noteChanged(first);

  // BRAZIL now matches through its edited actor, AAA through "Weaver Junior", and the removed
  // ALIEN is gone.
  EXPECT_EQ(
      titlesOf(everyLine(finder, "weaver")),
      (std::vector<std::string>{"AAA/DRAMA/2000", "ALIENS/SCI-FI/1986", "BRAZIL/SCI-FI/1985"}));
  EXPECT_TRUE(finder.ready());
  // builds counts copy builds; only the first happened.
  EXPECT_EQ(finder.builds(), 1u);  // kept in step, never built again
}

TEST(Finder, TheCopyIsBuiltAgainAfterAnotherProgramsChange) {
  Catalogue c;
  c.add({"BRAZIL", "SCI-FI", "1985", "Jonathan Pryce"});
  Finder finder(c.database);
  ASSERT_TRUE(finder.awaitCopy());
  EXPECT_EQ(everyLine(finder, "pryce").size(), 1u);

  // This change comes through a separate connection, so noteChanged never hears of it.
  c.otherProgram("UPDATE Movies SET Actor1 = 'Robert De Niro'");
  // The search right after the change already sees it (through the file, or a new copy).
  EXPECT_TRUE(everyLine(finder, "pryce").empty());
  EXPECT_EQ(everyLine(finder, "NIRO").size(), 1u);
  // The unnoticed change was detected and started a second build.
  EXPECT_EQ(finder.builds(), 2u);
  ASSERT_TRUE(finder.awaitCopy());
  EXPECT_EQ(everyLine(finder, "de niro").size(), 1u);
}

TEST(Finder, AChangeOfTheProgramsOwnThatWasNotNotedIsSeenToo) {
  Catalogue c;
  auto rowid = c.add({"BRAZIL", "SCI-FI", "1985", "Jonathan Pryce"});
  Finder finder(c.database);
  ASSERT_TRUE(finder.awaitCopy());
  c.edit(rowid, {"BRAZIL", "SCI-FI", "1985", "Robert De Niro"});
  EXPECT_EQ(everyLine(finder, "niro").size(), 1u);
  // An edit through the store that was not noted is detected the same way and also triggers a
  // rebuild.
  EXPECT_EQ(finder.builds(), 2u);
}

TEST(Finder, AChangeDuringTheBuildIsNotLost) {
  Catalogue c;
  c.addMany(2000, [](int) { return Film{"FILLER", "DRAMA"}; });
  Finder finder(c.database);
  // prepare starts the build, which the add below races against.
  finder.prepare();
  auto added = c.add({"ZED", "DRAMA", "1990"});  // the build may or may not have read it yet
  finder.noteChanged(added);
  ASSERT_TRUE(finder.awaitCopy());
  // Whether or not the build read ZED, the noted change makes it appear exactly once.
  EXPECT_EQ(titlesOf(everyLine(finder, "zed")), std::vector<std::string>{"ZED/DRAMA/1990"});
}

}  // namespace
}  // namespace reelbase::find
