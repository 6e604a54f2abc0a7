/*
 * Drives the Look window through a ProgramHarness: `looking` installs the files, adds three movies
 * with their types, accepts the version message and presses F4. Key presses, typing and clicks are
 * queued, then `h.run()` plays them, and checks queued with `then` see the screen as it stands at
 * that point of the script. The first test pages with Page Down and Page Up, also from a field,
 * and leaves with Escape. The second walks the save question through its Escape, No and Yes
 * answers and counts how often it came up.
 */
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "support/screen_text.h"

// Look's page keys and Escape, and its question before unsaved changes are left behind.
namespace reelbase::catalogue {
namespace {

using platform::Key;
using reelbase::testing::screenIs;
using namespace catalogue::testing;

// Stored already in type order (ACTION, COMEDY, HORROR), so Look shows them in this order: HEAT is
// number 1, AIRPLANE! number 2 and ALIEN number 3.
const std::vector<MovieRow> Three = {movie("HEAT", "ACTION", "Al Pacino", 170),
                                     movie("AIRPLANE!", "COMEDY", "Robert Hays", 88),
                                     movie("ALIEN", "HORROR", "Sigourney Weaver", 117)};

// The order is needed: the rows can only be added once the files exist, and F4 opens the window
// only after the version message is gone.
ProgramHarness& looking(ProgramHarness& h) {
  h.installFiles();
  addRows(h, Three, {"ACTION", "COMEDY", "HORROR"});
  h.acceptVersionMessage();
  h.press(Key::F4);
  return h;
}

// The title field starts at row 4, column 26; trimming drops the padding of the 41 cells read.
std::string titleField(const ProgramHarness& h) {
  return trimmed(h.cells(4, 26, 41));
}
// Row 19 holds "Movie Number: n Of: total"; the trim leaves just that text.
std::string positionLine(const ProgramHarness& h) {
  return trimmed(h.cells(19, 27, 40));
}

// Queues the check with the key presses rather than running it now, so it sees the screen between
// the presses around it.
template <typename Check>
void then(ProgramHarness& h, Check check) {
  h.terminal.pushAction(check);
}

// Page Down and Page Up page like "Next" and "Previous" (wrapping), whatever has the focus;
// Escape leaves like "Quit".
TEST(LookKeys, PageKeysPageAndEscapeLeaves) {
  ProgramHarness h;
  looking(h);
  // Two pages on from HEAT (1) lead through AIRPLANE! (2) to ALIEN (3).
  h.press(Key::PageDown);
  h.press(Key::PageDown);
  then(h, [&h] {
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  ALIEN                                                 ║
 ║                                                                             ║
 ║ Movie Type: HORROR                    MPAA Rating:                          ║
 ║                                                                             ║
 ║ Year Released:            Film Length: 117      Personal Rating: 0          ║
 ║                                                                             ║
R║ Starring: Sigourney Weaver                                                  ║
 ║                                                                             ║
 ║ Co-Starring:                                                                ║
 ║                                                                             ║
 ║ Personal Comments:                                                          ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                        Movie Number:  3 Of:  3                              ║
 ╟─────────────────────────────────────────────────────────────────────────────╢
 ║    < Next >       < Previous >             < Save >            < Quit >     ║
 ╚═════════════════════════════════════════════════════════════════════════════╝
            Reelbase

)"));
  });
  // Past the last movie comes the first again: ALIEN (3) wraps to HEAT (1).
  h.press(Key::PageDown);
  then(h, [&h] {
    EXPECT_EQ(titleField(h), "HEAT");
    EXPECT_EQ(positionLine(h), "Movie Number:  1 Of:  3");
  });
  // Before the first comes the last: HEAT (1) wraps back to ALIEN (3).
  h.press(Key::PageUp);
  then(h, [&h] { EXPECT_EQ(titleField(h), "ALIEN"); });
  h.press(Key::Tab);  // the type field
  // ALIEN (3) pages back to AIRPLANE! (2), and the cursor does not leave the field it was in.
  h.press(Key::PageUp);
  then(h, [&h] {
    EXPECT_EQ(titleField(h), "AIRPLANE!");
    EXPECT_EQ(h.terminal.cursor().row, 6);  // still in the type field
  });
  // The expected screen shows only the menu bar and the background pattern, so the window was
  // closed.
  h.press(Key::Escape);
  h.run();
  EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help

                                                            Reelbase
                                    Reelbase
            Reelbase

                                                                        Reelbase
                                                Reelbase
                        Reelbase
Reelbase

                                                            Reelbase
                                    Reelbase
            Reelbase

                                                                        Reelbase
                                                Reelbase
                        Reelbase
Reelbase

                                                            Reelbase
                                    Reelbase
            Reelbase

)"));
}

// `timesShown` counts how often this text appeared; the test expects 3.
constexpr const char* SaveQuestion = "Do You Wish to Save the Changes??";

// Next, Previous, Quit and Escape ask before changed fields are left behind: Escape in the
// question stays, "No" drops the changes, "Yes" saves them. Fields that would store what is
// stored (a title typed in small letters) ask nothing, and neither do saved changes.
TEST(LookKeys, UnsavedChangesAreAskedAbout) {
  ProgramHarness h;
  looking(h);
  // The cursor starts in the title field; "heat" would be stored as HEAT, which is already stored,
  // so there is no change to ask about.
  replaceField(h, "heat");
  h.press(Key::PageDown);  // nothing to ask
  then(h, [&h] { EXPECT_EQ(titleField(h), "AIRPLANE!"); });
  // The text is appended to AIRPLANE!, giving "AIRPLANE! 2", a real change, so the next Page Down
  // brings up the first question.
  h.type(" 2");
  h.press(Key::PageDown);
  then(h, [&h] {
    // The question box is drawn over the window, and the number stays 2 while it is open.
    EXPECT_TRUE(screenIs(h.screen(), R"(
  Movies  Utilities  Reports  Help
 ╔══════════════════════════< Add/Edit Movie >═════════════════════════════════╗
 ║                                                                             ║
 ║         Movie Title:  AIRPLANE! 2                                           ║
 ║                                                                             ║
 ║ Movie Type: COMEDY                    MPAA Rating:                          ║
 ║                                                                             ║
 ║ Year ┌─────────────────────────────────────────┐Personal Rating: 0          ║
 ║      │    Do You Wish to Save the Changes??    │                            ║
R║ Starr│                                         │                            ║
 ║      │                                         │                            ║
 ║ Co-St│                                         │                            ║
 ║      ├─────────────────────────────────────────┤                            ║
 ║ Perso│         < Yes >         < No >          │                            ║
 ║      └─────────────────────────────────────────┘                            ║
 ║                                                                             ║
 ║                                                                             ║
 ║                                                                             ║
R║                        Movie Number:  2 Of:  3                              ║
 ╟─────────────────────────────────────────────────────────────────────────────╢
 ║    < Next >       < Previous >             < Save >            < Quit >     ║
 ╚═════════════════════════════════════════════════════════════════════════════╝
            Reelbase

)"));
  });
  h.press(Key::Escape);  // stays, with what was typed
  then(h, [&h] {
    EXPECT_EQ(titleField(h), "AIRPLANE! 2");
    EXPECT_EQ(positionLine(h), "Movie Number:  2 Of:  3");
  });
  // Page Up asks again (second question); Tab moves from "Yes" to "No", so Enter drops "AIRPLANE!
  // 2" and pages back to HEAT.
  h.press(Key::PageUp);
  h.press(Key::Tab);
  h.press(Key::Enter);  // "No": the changes are dropped
  then(h, [&h] { EXPECT_EQ(titleField(h), "HEAT"); });
  // "X" makes the title HEATX; Escape raises the third question, and Enter answers with the
  // default "Yes".
  h.type("X");
  h.press(Key::Escape);
  h.press(Key::Enter);  // "Yes": saved, then Look is left
  // The window is opened again on HEATX, and "Y" makes it HEATXY.
  h.press(Key::F4);
  h.type("Y");
  // Clicks land two columns into a button: Save starts at 47 and Quit at 67.
  click(h, 21, 49);  // "Save"
  click(h, 21, 69);  // "Quit": saved already, nothing to ask
  h.run();
  // The three questions came after " 2", after the Page Up and after the Escape; the Quit after
  // Save added none.
  EXPECT_EQ(timesShown(h, SaveQuestion), 3);
  // HEATX came from "Yes" and HEATXY from Save; AIRPLANE! keeps its stored title because of "No".
  EXPECT_EQ(titlesInOrder(h), (std::vector<std::string>{"HEATXY", "AIRPLANE!", "ALIEN"}));
  EXPECT_EQ(h.screen().text().find("Movie Number:"), std::string::npos);
}

}  // namespace
}  // namespace reelbase::catalogue
