#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "catalogue_fixture.h"
#include "platform/store/file_version.h"

namespace reelbase::catalogue {
namespace {

using platform::Key;
using namespace catalogue::testing;

constexpr const char* EditAnother = "Do You Wish to Edit Another??";
constexpr const char* NotFound = "Movie does not exist in the list";

void answerNo(ProgramHarness& h) {
  h.press(Key::Tab);
  h.press(Key::Enter);
}

// Starts Edit and names a title.
void editTitle(ProgramHarness& h, std::string_view title) {
  h.press(Key::F2);
  h.type(title);
  h.press(Key::Enter);
}

ProgramHarness& started(ProgramHarness& h, const std::vector<MovieRow>& movies,
                        const std::vector<std::string>& types) {
  h.installFiles();
  addRows(h, movies, types);
  h.acceptVersionMessage();
  return h;
}

TEST(EditMovie, EmptyCollectionIsReported) {
  ProgramHarness h;
  started(h, {}, {});
  h.press(Key::F2);
  h.press(Key::Enter);
  h.run();
  EXPECT_TRUE(h.shown("There are no Movies on file"));
  EXPECT_TRUE(h.shown("Please Add Movies prior to Editing them!"));
  EXPECT_FALSE(h.shown("Movie Title:"));
}

TEST(EditMovie, PromptLayoutAndTheFoundMovieInTheForm) {
  ProgramHarness h;
  auto m = movie("CASABLANCA", "DRAMA", "Humphrey Bogart", 102);
  m.personalRating = 9;
  m.year = "1942";
  started(h, {m}, {"DRAMA"});
  h.press(Key::F2);
  h.type("casablanca");
  h.terminal.pushAction([&h] {
    // Inner rows 6-12, columns 9-75: label, box and field, OK on the bottom frame line.
    EXPECT_EQ(h.cells(7, 10, 12), "Movie Title:");
    EXPECT_EQ(h.cells(6, 25, 1), "┌");
    EXPECT_EQ(h.cells(8, 72, 1), "┘");
    EXPECT_EQ(h.cells(7, 26, 11), "casablanca ");
    EXPECT_EQ(h.cells(13, 38, 6), "< OK >");
  });
  h.press(Key::Enter);
  h.run();
  // The form shows the stored values: title in capitals, numbers as digits.
  EXPECT_EQ(h.cells(4, 26, 11), "CASABLANCA ");
  EXPECT_EQ(h.cells(6, 16, 6), "DRAMA ");
  EXPECT_EQ(h.cells(8, 19, 5), "1942 ");
  EXPECT_EQ(h.cells(8, 43, 4), "102 ");
  EXPECT_EQ(h.cells(8, 69, 2), "9 ");
  EXPECT_EQ(h.cells(10, 14, 16), "Humphrey Bogart ");
}

TEST(EditMovie, ChangesAreStoredAndAnEmptyTypeBecomesNone) {
  ProgramHarness h;
  started(h, {movie("ALIEN", "HORROR", "Sigourney Weaver", 117)}, {"HORROR"});
  editTitle(h, "Alien");
  replaceField(h, "alien director's cut");
  h.press(Key::Tab);
  replaceField(h, "");
  h.press(Key::Tab);
  h.press(Key::Tab);
  h.press(Key::Tab);
  replaceField(h, "2h");
  h.press(Key::Enter);
  answerNo(h);
  h.run();

  EXPECT_TRUE(h.shown(EditAnother));
  auto rows = moviesInOrder(h);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(trimmed(rows[0].title), "ALIEN DIRECTOR'S CUT");
  EXPECT_EQ(trimmed(rows[0].category), "NONE");
  EXPECT_EQ(rows[0].time, 2);
  EXPECT_EQ(trimmed(rows[0].actor1), "Sigourney Weaver");
  // The old type stays; NONE is added.
  EXPECT_EQ(typesInOrder(h), (std::vector<std::string>{"HORROR", "NONE"}));
}

// A movie whose type is missing from Types is shown with the greatest type of Types that sorts
// before it, its leading blanks dropped; accepting the form stores that type.
TEST(EditMovie, InitialTypeWhenTheMovieTypeIsMissingFromTypes) {
  struct Case {
    std::vector<std::string> types;
    std::string shown;                  // the Type field as the form opens
    std::optional<std::string> stored;  // accepted: the type stored, Types left as it was
  };
  const Case cases[] = {
      {{"ACTION", "DRAMA", " SPACED"}, "DRAMA      ", "DRAMA"},
      {{" ZETA"}, "ZETA       ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ProgramHarness h;
    started(h, {movie("HIGH NOON", "WESTERN")}, c.types);
    editTitle(h, "high noon");
    if (!c.stored) {
      h.run();
      EXPECT_EQ(h.cells(6, 16, 11), c.shown);
      continue;
    }
    h.terminal.pushAction([&h, &c] { EXPECT_EQ(h.cells(6, 16, 11), c.shown); });
    h.press(Key::Enter);
    answerNo(h);
    h.run();
    EXPECT_EQ(trimmed(moviesInOrder(h)[0].category), *c.stored);
    auto types = c.types;
    std::sort(types.begin(), types.end());
    EXPECT_EQ(typesInOrder(h), types);
  }
}

TEST(EditMovie, MissingTitleAsksToTryAgain) {
  ProgramHarness h;
  started(h, {movie("ALIEN", "HORROR")}, {"HORROR"});
  editTitle(h, "ali");   // a part of a title is not found
  h.press(Key::Escape);  // counts as "try again"
  h.type("nope");
  h.press(Key::Enter);
  h.press(Key::Enter);  // Yes: the prompt again
  h.type("alien");
  h.press(Key::Enter);
  h.press(Key::Escape);  // Escape in the form: nothing changes, no question
  h.press(Key::F2);
  h.type("gone");
  h.press(Key::Enter);
  answerNo(h);
  h.run();

  EXPECT_EQ(timesShown(h, NotFound), 3);
  EXPECT_TRUE(h.shown("Try Again????"));
  EXPECT_FALSE(h.shown(EditAnother));
  EXPECT_TRUE(h.shown("< Add/Edit Movie >"));
  EXPECT_EQ(trimmed(moviesInOrder(h)[0].title), "ALIEN");
  // "No" leaves with the screen redrawn: the menu bar and no window.
  EXPECT_EQ(h.cells(1, 3, 6), "Movies");
  EXPECT_EQ(h.screen().text().find(NotFound), std::string::npos);
}

// A catalogue written when only a to z became capitals ("AMéLIE") is brought up to date when
// the program starts, and the prompt's "amélie" names the movie.
TEST(EditMovie, AnOlderCatalogueTakesCapitalsForEveryLetterOnStart) {
  ProgramHarness h;
  started(h, {movie("AMéLIE", "COMéDIE")}, {"COMéDIE"});
  store::setFileVersion(h.dir / "REELBASE.DB", 0);  // written before the rule
  editTitle(h, "amélie");
  h.press(Key::Escape);  // leaves the form unchanged
  h.run();
  EXPECT_FALSE(h.shown(NotFound));
  EXPECT_TRUE(h.shown("Movie Title:  AMÉLIE"));
  EXPECT_EQ(titlesInOrder(h), std::vector<std::string>{"AMÉLIE"});
  EXPECT_EQ(typesInOrder(h), std::vector<std::string>{"COMÉDIE"});
}

TEST(EditMovie, EscapeInThePromptLeaves) {
  ProgramHarness h;
  started(h, {movie("ALIEN", "HORROR")}, {"HORROR"});
  h.press(Key::F2);
  h.type("alien");
  h.press(Key::Escape);
  h.run();
  EXPECT_TRUE(h.shown("Movie Title:"));
  EXPECT_FALSE(h.shown("< Add/Edit Movie >"));
  EXPECT_EQ(h.screen().text().find("Movie Title:"), std::string::npos);
}

// Escape in the question shows the same movie again with the values just stored; "Yes" asks
// for another title.
TEST(EditMovie, QuestionLoops) {
  ProgramHarness h;
  started(h, {movie("ALIEN", "HORROR"), movie("BRAZIL", "COMEDY")}, {"COMEDY", "HORROR"});
  editTitle(h, "alien");
  h.press(Key::Tab);
  replaceField(h, "scifi");
  h.press(Key::Enter);
  h.press(Key::Escape);
  h.terminal.pushAction([&h] {
    EXPECT_EQ(h.cells(4, 26, 6), "ALIEN ");
    EXPECT_EQ(h.cells(6, 16, 6), "SCIFI ");
  });
  h.press(Key::Enter);  // stored again as it is
  h.press(Key::Enter);  // Yes: another title
  h.type("brazil");
  h.press(Key::Enter);
  h.press(Key::Tab);
  replaceField(h, "drama");
  h.press(Key::Enter);
  answerNo(h);
  h.run();

  auto rows = moviesInOrder(h, TitleIndex);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(trimmed(rows[0].category), "SCIFI");
  EXPECT_EQ(trimmed(rows[1].category), "DRAMA");
  EXPECT_EQ(typesInOrder(h), (std::vector<std::string>{"COMEDY", "DRAMA", "HORROR", "SCIFI"}));
}

// An empty title is stored, and found again by accepting an empty prompt. Of two movies with
// one title the first in title order (the one stored first) is the one found.
TEST(EditMovie, EmptyTitleAndSharedTitles) {
  ProgramHarness h;
  started(h, {movie("TWINS", "DRAMA", "First"), movie("TWINS", "DRAMA", "Second")}, {"DRAMA"});
  editTitle(h, "twins");
  replaceField(h, "");
  h.press(Key::Enter);
  answerNo(h);
  editTitle(h, "");
  h.terminal.pushAction([&h] { EXPECT_EQ(h.cells(10, 14, 6), "First "); });
  h.press(Key::Escape);
  editTitle(h, "twins");
  h.terminal.pushAction([&h] { EXPECT_EQ(h.cells(10, 14, 7), "Second "); });
  h.press(Key::Escape);
  h.run();

  auto rows = moviesInOrder(h, TitleIndex);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].title, std::string(40, ' '));
  EXPECT_EQ(trimmed(rows[0].actor1), "First");
  EXPECT_EQ(trimmed(rows[1].title), "TWINS");
}

}  // namespace
}  // namespace reelbase::catalogue
