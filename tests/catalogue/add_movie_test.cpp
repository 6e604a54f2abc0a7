/*
 * Drives the whole program through the Add Movie form with queued key presses, then checks the
 * Movies and Types tables and the recorded screens. Each test installs the files, optionally seeds
 * rows through the store, and accepts the version message. It then queues F1, the field texts and
 * the answers to the "add another" question, and finally calls run to play them. Stored rows are
 * read back in an index's order with the fixture helpers, and text columns are trimmed before
 * comparing unless their padding is the point.
 */
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "model/type_upkeep.h"
#include "raw_sql.h"

namespace reelbase::catalogue {
namespace {

using platform::Key;
using namespace catalogue::testing;

constexpr const char* AddAnother = "Do You Wish to Add Another??";

// Tab moves from the default "Yes" to "No" before Enter; Enter alone answers Yes, as the
// question-loop test shows.
void answerNo(ProgramHarness& h) {
  h.press(Key::Tab);
  h.press(Key::Enter);
}

// Starts Add with the given fields typed and accepted, then answers "No".
void addOne(ProgramHarness& h, const std::vector<std::string>& fields) {
  // F1 opens an empty form. Enter accepts it after the fields are filled, and the question that
  // follows is answered No.
  h.press(Key::F1);
  fillFields(h, fields);
  h.press(Key::Enter);
  answerNo(h);
}

// Every one of the eleven fields is filled, in form order, on a catalogue with no movies and no
// types.
TEST(AddMovie, FirstMovieEverAddedWithEveryField) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  addOne(h, {"the big sleep", "noir", "pg", "'46", "1:5", "8", "Humphrey Bogart", "Lauren Bacall",
             "Nobody knows who killed the chauffeur.", "second line", "third line"});
  auto result = h.run();
  EXPECT_EQ(result.status, 0) << result.report;

  EXPECT_TRUE(h.shown(AddAnother));
  auto rows = moviesInOrder(h);
  ASSERT_EQ(rows.size(), 1u);
  const auto& m = rows[0];
  // The title is stored in capitals whatever case was typed.
  EXPECT_EQ(trimmed(m.title), "THE BIG SLEEP");
  // Compared untrimmed on purpose: the type is stored padded to ten characters.
  EXPECT_EQ(m.category, "NOIR      ");
  EXPECT_EQ(trimmed(m.mpaaRating), "PG");
  // The year typed as "'46" is stored without its apostrophe.
  EXPECT_EQ(trimmed(m.year), "46");
  // The length typed as "1:5" is stored as the number 15.
  EXPECT_EQ(m.time, 15);
  EXPECT_EQ(m.personalRating, 8);
  EXPECT_EQ(trimmed(m.actor1), "Humphrey Bogart");
  EXPECT_EQ(trimmed(m.actor2), "Lauren Bacall");
  EXPECT_EQ(trimmed(m.comments1), "Nobody knows who killed the chauffeur.");
  EXPECT_EQ(trimmed(m.comments2), "second line");
  EXPECT_EQ(trimmed(m.comments3), "third line");
  // The typed type is stored in capitals in the Types table as well.
  EXPECT_EQ(typesInOrder(h), std::vector<std::string>{"NOIR"});
  // After "No" the form and the question are gone: the menu and background again.
  EXPECT_EQ(h.screen().text().find("Add/Edit"), std::string::npos);
  EXPECT_EQ(h.screen().text().find(AddAnother), std::string::npos);
}

// Each case starts from a known set of types and adds one movie with the typed type. It then
// checks the type stored on the movie and the full Types table.
TEST(AddMovie, TypeUpkeep) {
  struct Case {
    const char* what;
    std::vector<std::string> typesBefore;
    const char* typed;
    const char* stored;
    std::vector<std::string> typesAfter;
  };
  std::vector<Case> cases = {
      {"an empty type becomes COMEDY", {"DRAMA"}, "", "COMEDY", {"COMEDY", "DRAMA"}},
      {"COMEDY already known", {"COMEDY"}, "", "COMEDY", {"COMEDY"}},
      {"drama found as DRAMA", {"ACTION", "DRAMA"}, "drama", "DRAMA", {"ACTION", "DRAMA"}},
      {"a new type is added", {"ACTION"}, "western", "WESTERN", {"ACTION", "WESTERN"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    h.installFiles();
    // The seeded movie uses the first known type, so the seeded Movies and Types agree before the
    // form is used.
    addRows(h, {movie("OLD", c.typesBefore[0])}, c.typesBefore);
    h.acceptVersionMessage();
    addOne(h, {"new film", c.typed});
    h.run();
    // In TitleIndex order "NEW FILM" sorts before "OLD", so rows[0] is always the movie just
    // added.
    auto rows = moviesInOrder(h, TitleIndex);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(trimmed(rows[0].title), "NEW FILM");
    EXPECT_EQ(trimmed(rows[0].category), c.stored);
    EXPECT_EQ(typesInOrder(h), c.typesAfter);
  }
}

// Fills Types to the limit. The recursive query inserts T10000 through T12999, 12999 - 10000 + 1 =
// 3000 types.
TEST(AddMovie, AtTheTypeLimitTheFirstTypeIsTakenAndNothingAdded) {
  ProgramHarness h;
  h.installFiles();
  addRows(h, {movie("OLD", "T10000")});
  querySql(h.dir / "REELBASE.DB",
           "WITH RECURSIVE n(i) AS (SELECT 10000 UNION ALL SELECT i + 1 FROM n WHERE i < 12999) "
           "INSERT INTO Types (MOVIETYPE) SELECT 'T' || i FROM n");
  h.acceptVersionMessage();
  h.press(Key::F1);
  fillFields(h, {"limited", "t10005"});  // known, yet the first type is still taken
  h.press(Key::Enter);
  h.press(Key::Enter);  // the limit notice
  answerNo(h);
  h.run();

  // The limit notice spans three lines, each checked separately.
  EXPECT_TRUE(h.shown("You May only have 3000 different"));
  EXPECT_TRUE(h.shown("Types. You must edit this Movie"));
  EXPECT_TRUE(h.shown("later to put it in the right category."));
  auto rows = moviesInOrder(h, TitleIndex);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(trimmed(rows[0].title), "LIMITED");
  // The first type, T10000, is stored even though T10005 was typed.
  EXPECT_EQ(trimmed(rows[0].category), "T10000");
  // The count is unchanged at MaxTypes, so no type was added.
  EXPECT_EQ(typesInOrder(h).size(), static_cast<std::size_t>(MaxTypes));
}

// Escape while the form is open leaves without asking the question: nothing goes into Movies or
// Types.
TEST(AddMovie, EscapeInTheFormLeavesAtOnce) {
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Key::F1);
  fillFields(h, {"not stored", "drama"});
  h.press(Key::Escape);
  h.run();
  EXPECT_TRUE(h.shown("< Add/Edit Movie >"));
  EXPECT_FALSE(h.shown(AddAnother));
  EXPECT_TRUE(moviesInOrder(h).empty());
  EXPECT_TRUE(typesInOrder(h).empty());
}

// Escape in the question gives another empty form; two movies with one title are both stored;
// a form without a title stores nothing and still asks.
TEST(AddMovie, QuestionLoopAndTwoMoviesWithOneTitle) {
  // The question appears three times: after the first form, after the second, and after the
  // titleless third form.
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Key::F1);
  fillFields(h, {"twins", "drama", "", "", "", "", "First"});
  h.press(Key::Enter);
  // Escape in the question does not leave; it opens another empty form just as Yes does.
  h.press(Key::Escape);  // question: another form
  fillFields(h, {"twins", "comedy", "", "", "", "", "Second"});
  h.press(Key::Enter);
  // Enter takes the default Yes and gives the third form.
  h.press(Key::Enter);  // Yes
  // The third form has a type but no title.
  fillFields(h, {"", "horror"});
  h.press(Key::Enter);
  answerNo(h);
  h.run();

  auto rows = moviesInOrder(h, TitleIndex);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(trimmed(rows[0].title), "TWINS");
  EXPECT_EQ(trimmed(rows[1].title), "TWINS");
  EXPECT_EQ(trimmed(rows[0].actor1), "First");
  EXPECT_EQ(trimmed(rows[1].actor1), "Second");
  // HORROR is missing because the titleless form stores nothing, not even its type.
  EXPECT_EQ(typesInOrder(h), (std::vector<std::string>{"COMEDY", "DRAMA"}));
  EXPECT_EQ(timesShown(h, AddAnother), 3);
  EXPECT_EQ(timesShown(h, "< Add/Edit Movie >"), 3);
}

// Checks the form's frame, labels and field positions, and the colours of its fields.
TEST(AddMovie, FormLayoutAndFieldColours) {
  ProgramHarness h;
  h.installFiles(4);
  h.acceptVersionMessage();
  h.press(Key::F1);
  // Five characters past the 40 the title field holds are typed, to check what happens on
  // overflow.
  h.type(std::string(45, 'x'));  // the title field holds 40
  h.run();

  // Window inner rows 3-19, columns 3-79, double frame; heading in the top frame line.
  EXPECT_EQ(h.cells(2, 2, 1), "╔");
  EXPECT_EQ(h.cells(2, 29, 18), "< Add/Edit Movie >");
  EXPECT_EQ(h.cells(4, 12, 13), "Movie Title: ");
  // Only the first 40 characters were taken, followed by an empty cell.
  EXPECT_EQ(h.cells(4, 26, 41), std::string(40, 'x') + " ");
  EXPECT_EQ(h.cells(6, 4, 11), "Movie Type:");
  EXPECT_EQ(h.cells(6, 42, 12), "MPAA Rating:");
  EXPECT_EQ(h.cells(8, 4, 14), "Year Released:");
  EXPECT_EQ(h.cells(8, 30, 12), "Film Length:");
  EXPECT_EQ(h.cells(8, 52, 16), "Personal Rating:");
  EXPECT_EQ(h.cells(10, 4, 9), "Starring:");
  EXPECT_EQ(h.cells(12, 4, 12), "Co-Starring:");
  EXPECT_EQ(h.cells(14, 4, 18), "Personal Comments:");
  EXPECT_EQ(h.cells(20, 37, 6), "< OK >");
  // Five beeps, matching the five characters the title field could not take.
  EXPECT_EQ(h.terminal.beeps(), 5);
  // Fields are yellow on the screen colour (red here): title, type and the last comment line.
  for (auto [row, column] : {std::pair{4, 26}, {6, 16}, {6, 26}, {8, 69}, {17, 4}, {17, 77}}) {
    EXPECT_EQ(h.screen().at(row, column).fg, platform::colour::Yellow) << row << "," << column;
    EXPECT_EQ(h.screen().at(row, column).bg, platform::colour::Red) << row << "," << column;
  }
  // One cell past the type field the background is no longer the field colour.
  EXPECT_EQ(h.screen().at(6, 27).bg, platform::colour::White);  // just past the type field
}

}  // namespace
}  // namespace reelbase::catalogue

namespace reelbase::catalogue {
namespace {

using platform::Key;
using namespace catalogue::testing;

// A title in several scripts, typed with the accent as a separate combining mark: the form
// shows every character in its cells, and the title is stored composed, in capitals a to z.
TEST(AddMovie, TitleInEveryScript) {
  // Checks both how a title in mixed scripts is shown and how it is stored.
  ProgramHarness h;
  h.installFiles();
  h.acceptVersionMessage();
  h.press(Key::F1);
  // The title contains an emoji, CJK characters, and "e" followed by a separate combining acute
  // accent.
  fillFields(h, {"Leon 🎬 卧虎藏龙 Ame\u0301lie", "drama"});
  std::string form;
  // Queued before Enter, so the action records the whole screen while the form is still open with
  // the typed title.
  h.terminal.pushAction([&] { form = h.terminal.screen().text(); });
  h.press(Key::Enter);
  // Tab then Enter answers No to the add-another question.
  h.press(Key::Tab);
  h.press(Key::Enter);
  auto result = h.run();
  EXPECT_EQ(result.status, 0) << result.report;
  // The whole screen text; the title row shows the typed characters, including the accented
  // letter, in the form's cells.
  EXPECT_EQ(form,
            R"(  Movies  Utilities  Reports  Help                                              
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  Leon 🎬 卧虎藏龙 Amélie                               ║
 ║                                                                             ║
 ║ Movie Type: drama                     MPAA Rating:                          ║
 ║                                                                             ║
 ║ Year Released:            Film Length:          Personal Rating:            ║
 ║                                                                             ║
R║ Starring:                                                                   ║
 ║                                                                             ║
 ║ Co-Starring:                                                                ║
 ║                                                                             ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                                                                             ║
 ╚══════════════════════════════════< OK >═══════════< F6 Looks Up the Title >═╝
                                                            Reelbase            
                                    Reelbase                                    
            Reelbase                                                            
                                                                                
                                                                                )");
  // Stored in capitals, with the "e" and its combining accent stored as one composed É; the emoji
  // and CJK characters are unchanged.
  EXPECT_EQ(titlesInOrder(h), std::vector<std::string>{"LEON 🎬 卧虎藏龙 AMÉLIE"});
}

}  // namespace
}  // namespace reelbase::catalogue
