/*
 * Drives the F3 delete flow through the whole program: the warning box, the title prompt, the
 * confirmation box, and the not-found question. The tests then check the recorded screens and the
 * stored Movies and Types. Each test seeds its rows with started before queueing any presses, and
 * the presses play only when run is called.
 */
#include <gtest/gtest.h>

#include "catalogue_fixture.h"

namespace reelbase::catalogue {
namespace {

using platform::Event;
using platform::Key;
using namespace catalogue::testing;

constexpr const char* Warning = "Deleting a Movie record is serious business";
constexpr const char* Confirmation = "Is this the movie you want to delete?.";
constexpr const char* NotFound = "This movie does not exist in the";

// Tab moves from "Yes" to "No" before Enter.
void answerNo(ProgramHarness& h) {
  h.press(Key::Tab);
  h.press(Key::Enter);
}

// Must come before any presses: the files, the seeded rows and the accepted version message come
// first. It returns the harness so calls can be chained.
ProgramHarness& started(ProgramHarness& h, const std::vector<MovieRow>& movies,
                        const std::vector<std::string>& types) {
  h.installFiles();
  addRows(h, movies, types);
  h.acceptVersionMessage();
  return h;
}

// F3, "Yes" to the warning, the title, then `confirm` in the confirmation box.
void deleteTitle(ProgramHarness& h, std::string_view title, Event confirm = Event::of(Key::Enter)) {
  // The first Enter answers Yes to the warning, and the second accepts the typed title.
  h.press(Key::F3);
  h.press(Key::Enter);
  h.type(title);
  h.press(Key::Enter);
  h.press(confirm);
}

// With no movies the flow stops at a notice and never shows the warning.
TEST(DeleteMovie, EmptyCollectionIsReportedWithoutWarning) {
  ProgramHarness h;
  started(h, {}, {});
  h.press(Key::F3);
  h.press(Key::Enter);
  h.run();
  EXPECT_TRUE(h.shown("There are no Movies on file"));
  EXPECT_TRUE(h.shown("Please Add Movies prior to Editing them!"));
  EXPECT_FALSE(h.shown(Warning));
  // The menu bar is back on the screen after the notice.
  EXPECT_EQ(h.cells(1, 3, 6), "Movies");  // redrawn
}

TEST(DeleteMovie, WarningTextAndLeavingIt) {
  // Two ways to leave the warning: Tab then Enter for No, or Escape.
  for (auto leave : {std::vector<Event>{Event::of(Key::Tab), Event::of(Key::Enter)},
                     std::vector<Event>{Event::of(Key::Escape)}}) {
    ProgramHarness h;
    started(h, {movie("ALIEN", "HORROR")}, {"HORROR"});
    h.press(Key::F3);
    // Queued right after F3, so the action checks the warning text while the box is still shown.
    h.terminal.pushAction([&h] {
      EXPECT_EQ(h.cells(9, 18, 43), "Deleting a Movie record is serious business");
      EXPECT_EQ(h.cells(10, 18, 45), "Once the Movie record is gone the only way to");
      EXPECT_EQ(h.cells(11, 25, 30), "get it back is to re-enter it.");
      EXPECT_EQ(h.cells(12, 22, 35), "Are you sure you want to do this???");
    });
    for (auto event : leave) h.press(event);
    h.run();
    EXPECT_TRUE(h.shown(Warning));
    EXPECT_FALSE(h.shown("Title to Delete:"));
    // Either way out of the warning leaves the movie in place.
    EXPECT_EQ(moviesInOrder(h).size(), 1u);
  }
}

// The confirmation lists the values left-aligned, one per row, with "Yes" and "No" below.
TEST(DeleteMovie, PromptAndConfirmationLayout) {
  ProgramHarness h;
  auto m = movie("CASABLANCA", "DRAMA", "Humphrey Bogart");
  m.mpaaRating = "PG";
  m.year = "1942";
  started(h, {m}, {"DRAMA"});
  h.press(Key::F3);
  h.press(Key::Enter);
  h.type("casablanca");
  h.terminal.pushAction([&h] {
    // Inner rows 8-13, columns 10-76.
    EXPECT_EQ(h.cells(9, 11, 16), "Title to Delete:");
    // The title field's frame: from column 27 on row 8 down to column 76 on row 10.
    EXPECT_EQ(h.cells(8, 27, 1), "┌");
    EXPECT_EQ(h.cells(10, 76, 1), "┘");
    EXPECT_EQ(h.cells(9, 28, 11), "casablanca ");
    EXPECT_EQ(h.cells(12, 9, 1), "├");
    EXPECT_EQ(h.cells(13, 39, 6), "< OK >");
  });
  h.press(Key::Enter);
  h.terminal.pushAction([&h] {
    EXPECT_EQ(h.cells(8, 9, 1), "┌");
    // The stored values are shown with their padding, each after its label.
    EXPECT_EQ(h.cells(9, 10, 23), "Movie Type: DRAMA      ");
    EXPECT_EQ(h.cells(10, 10, 25), "Movie Title: CASABLANCA  ");
    EXPECT_EQ(h.cells(11, 10, 17), "Movie Rating: PG ");
    EXPECT_EQ(h.cells(12, 10, 17), "Movie Year: 1942 ");
    EXPECT_EQ(h.cells(13, 10, 26), "Starring: Humphrey Bogart ");
    EXPECT_EQ(h.cells(14, 10, 38), Confirmation);
    EXPECT_EQ(h.cells(15, 9, 1), "├");
    EXPECT_NE(h.cells(16, 10, 61).find("< Yes >"), std::string::npos);
    EXPECT_NE(h.cells(16, 10, 61).find("< No >"), std::string::npos);
    EXPECT_EQ(h.cells(17, 9, 1), "└");
  });
  answerNo(h);
  h.run();
  EXPECT_TRUE(h.shown(Confirmation));
  EXPECT_EQ(moviesInOrder(h).size(), 1u);           // "No" deletes nothing
  // "No" ends the flow; the prompt is not shown again.
  EXPECT_EQ(timesShown(h, "Title to Delete:"), 1);  // and asks nothing more
}

// The only movie goes with the first type; the other types stay, and a movie added afterwards
// brings its type back.
TEST(DeleteMovie, LastMovieTakesTheFirstTypeWithIt) {
  ProgramHarness h;
  started(h, {movie("ALIEN", "HORROR")}, {"ACTION", "HORROR"});
  deleteTitle(h, "alien");
  h.press(Key::F1);
  fillFields(h, {"die hard", "action"});
  h.press(Key::Enter);
  answerNo(h);
  h.run();
  EXPECT_EQ(titlesInOrder(h), std::vector<std::string>{"DIE HARD"});
  EXPECT_EQ(typesInOrder(h), (std::vector<std::string>{"ACTION", "HORROR"}));
}

TEST(DeleteMovie, OnlyMovieDeletedLeavesTheOtherTypes) {
  ProgramHarness h;
  started(h, {movie("ALIEN", "HORROR")}, {"ACTION", "HORROR"});
  deleteTitle(h, "ALIEN");
  h.run();
  EXPECT_TRUE(moviesInOrder(h).empty());
  // ACTION, the first type, went away, although the deleted movie was a HORROR one.
  EXPECT_EQ(typesInOrder(h), std::vector<std::string>{"HORROR"});
}

// With others left, Types stays as it is; of two movies with one title the first goes, and the
// next is reached by the same title afterwards.
TEST(DeleteMovie, SharedTitlesOneAtATime) {
  ProgramHarness h;
  started(h,
          {movie("TWINS", "COMEDY", "First"), movie("TWINS", "COMEDY", "Second"),
           movie("ALIEN", "HORROR")},
          {"COMEDY", "HORROR"});
  // Each call deletes one TWINS. The title is found whatever case it is typed in, and the second
  // call finds the remaining one.
  deleteTitle(h, "twins");
  deleteTitle(h, "Twins");
  h.run();
  EXPECT_EQ(titlesInOrder(h), std::vector<std::string>{"ALIEN"});
  EXPECT_EQ(typesInOrder(h), (std::vector<std::string>{"COMEDY", "HORROR"}));
}

// The title takes capitals for every letter, as the form stores it: "amélie" names AMÉLIE.
TEST(DeleteMovie, TheTitleTakesCapitalsForEveryLetter) {
  ProgramHarness h;
  started(h, {movie("AMÉLIE", "COMEDY"), movie("ЛЕВИАФАН", "DRAMA")}, {"COMEDY", "DRAMA"});
  // Lower-case é and Cyrillic letters must match the stored capitals.
  deleteTitle(h, "amélie");
  deleteTitle(h, "Левиафан");
  h.run();
  // The not-found message never appears, so both titles were found.
  EXPECT_FALSE(h.shown(NotFound));
  EXPECT_TRUE(moviesInOrder(h).empty());
}

TEST(DeleteMovie, EscapeInTheConfirmationDeletesNothing) {
  ProgramHarness h;
  started(h, {movie("ALIEN", "HORROR")}, {"HORROR"});
  deleteTitle(h, "alien", Event::of(Key::Escape));
  h.run();
  EXPECT_TRUE(h.shown(Confirmation));
  EXPECT_EQ(titlesInOrder(h), std::vector<std::string>{"ALIEN"});
  EXPECT_EQ(typesInOrder(h), std::vector<std::string>{"HORROR"});
  // Escape also takes the confirmation off the screen.
  EXPECT_EQ(h.screen().text().find(Confirmation), std::string::npos);
}

TEST(DeleteMovie, SharedTitleDeletesTheFirstStored) {
  ProgramHarness h;
  started(h, {movie("TWINS", "COMEDY", "First"), movie("TWINS", "COMEDY", "Second")}, {"COMEDY"});
  deleteTitle(h, "twins");
  h.run();
  auto rows = moviesInOrder(h);
  ASSERT_EQ(rows.size(), 1u);
  // The row seeded first, "First", is the one deleted.
  EXPECT_EQ(trimmed(rows[0].actor1), "Second");
}

TEST(DeleteMovie, MissingTitleOffersAnotherTry) {
  ProgramHarness h;
  started(h, {movie("ALIEN", "HORROR")}, {"HORROR"});
  h.press(Key::F3);
  h.press(Key::Enter);
  // "aliens" and then "alie" are each reported as not found, so only the whole title matches.
  h.type("aliens");
  h.press(Key::Enter);
  h.press(Key::Enter);  // Yes: try another
  h.type("alie");
  h.press(Key::Enter);
  h.press(Key::Escape);  // anything but Yes leaves
  h.press(Key::F3);
  h.press(Key::Enter);
  h.press(Key::Escape);  // Escape in the prompt leaves too
  h.run();
  // Two misses, and three prompts counting the one left with Escape; the confirmation never came
  // up.
  EXPECT_EQ(timesShown(h, NotFound), 2);
  EXPECT_TRUE(h.shown("Data Base. Do you want to try another?"));
  EXPECT_EQ(timesShown(h, "Title to Delete:"), 3);
  EXPECT_FALSE(h.shown(Confirmation));
  EXPECT_EQ(moviesInOrder(h).size(), 1u);
  EXPECT_EQ(h.screen().text().find("Title to Delete:"), std::string::npos);
}

}  // namespace
}  // namespace reelbase::catalogue
