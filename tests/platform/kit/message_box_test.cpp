/*
 * Exercises the Kit's message and button boxes through the KitTest fixture. Each test pushes
 * events onto the scripted terminal and calls chooseButton, askYesNo or messageBox. It then checks
 * the answer, that every pushed event was consumed, and the screens recorded while the box waited.
 * Buttons are located by searching for their "< text >" form on the box's last inner row. The
 * tests cover spacing, colours, keyboard and mouse answers, the pressed look, boxes that cannot be
 * shown, and that the screen and the current window survive the box.
 */
#include <vector>

#include "kit_fixture.h"

namespace reelbase::kit::testing {
namespace {

using platform::Event;
using platform::Key;

class MessageBoxTest : public KitTest {
 protected:
  // The chosen button's number from the left, 0 for none.
  static int numberOf(std::optional<std::size_t> chosen) {
    // chooseButton reports a 0-based index or nothing; this maps index 1 to 2 and nothing to 0, so
    // cases can use plain ints.
    return chosen ? static_cast<int>(*chosen) + 1 : 0;
  }
  // The inner column where "< text >" starts on the given screen row, or 0.
  static int buttonColumn(const platform::Screen& screen, const Rect& inner, int row,
                          const std::string& text) {
    // row counts from 1 inside the box, so row 1 is inner.top; the result is 1-based from
    // inner.left.
    std::string line =
        region(screen, inner.top - 1 + row, inner.left, inner.top - 1 + row, inner.right);
    auto found = line.find("< " + text + " >");
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
  }
};

TEST_F(MessageBoxTest, ButtonsStandAtTheirColumnsOnTheLastRow) {
  struct Case {
    Rect inner;
    std::vector<std::string> buttons;  // as passed; "" where left empty
    std::vector<std::pair<std::string, int>> shown;
  };
  // Each later button starts one gap after the previous one ends. In the last case w = 41 and only
  // Yes remains: floor((41 - 3 - 4) / 2) = 17, so it stands at 18.
  const Case cases[] = {
      // w = 61, "OK": gap = floor((61 - 2 - 4) / 2) = 27
      {{9, 10, 14, 70}, {"", "", ""}, {{"OK", 28}}},
      // the exit box: w = 52, gap = floor((52 - 5 - 8) / 3) = 13
      {{8, 14, 12, 65}, {"Yes", "No", ""}, {{"Yes", 14}, {"No", 34}}},
      // w = 61, gap = floor((61 - 13 - 12) / 4) = 9
      {{9, 10, 14, 70}, {"Print", "File", "Done"}, {{"Print", 10}, {"File", 28}, {"Done", 45}}},
      // an empty second text drops the third
      {{9, 10, 14, 50}, {"Yes", "", "Quit"}, {{"Yes", 18}}},
  };
  for (const auto& c : cases) {
    // Escape is queued first so every box gets an answer and closes; waits().back() is the box as
    // it waited for that key.
    terminal.push(Event::of(Key::Escape));
    kit.chooseButton(PrintMode::Centre, "Question", c.inner, c.buttons[0], c.buttons[1],
                     c.buttons[2]);
    const auto& screen = terminal.waits().back();
    for (const auto& [text, column] : c.shown) {
      EXPECT_EQ(buttonColumn(screen, c.inner, c.inner.height(), text), column) << text;
    }
    // No case shows Quit: only the last passes it, and there the empty middle text drops it.
    EXPECT_EQ(buttonColumn(screen, c.inner, c.inner.height(), "Quit"), 0);
  }
}

TEST_F(MessageBoxTest, ShowsCentredLinesALineAndTheButtons) {
  platform::Screen before = kit.screen();
  terminal.push(Event::of(Key::Enter));
  auto answer = kit.askYesNo(PrintMode::Centre,
                             " Leaving The Reelbase Program.||Are you sure you want to do this?",
                             Rect{8, 14, 12, 65});
  EXPECT_EQ(answer, true);
  // front() is the box before Enter is read. Text lines split at |, so || leaves the empty row
  // between the two lines.
  const auto& shown = terminal.waits().front();
  EXPECT_EQ(region(shown, 7, 13, 13, 66),
            "┌────────────────────────────────────────────────────┐\n"
            "│           Leaving The Reelbase Program.            │\n"
            "│                                                    │\n"
            "│        Are you sure you want to do this?           │\n"
            "├────────────────────────────────────────────────────┤\n"
            "│             < Yes >             < No >             │\n"
            "└────────────────────────────────────────────────────┘");
  // Black on white; the current button's brackets in the highlight colour.
  EXPECT_TRUE(hasColours(shown.at(8, 30), 0, 7));
  // Column 27 is the < of Yes, the current button; column 47 is the < of No, drawn plainly.
  EXPECT_TRUE(hasColours(shown.at(12, 27), 15, 7));
  EXPECT_TRUE(hasColours(shown.at(12, 29), 0, 7));
  EXPECT_TRUE(hasColours(shown.at(12, 47), 0, 7));
  EXPECT_EQ(kit.screen(), before);
  EXPECT_EQ(terminal.screen(), before);  // shown at once, without waiting for input
}

TEST_F(MessageBoxTest, KeysAndMouseChooseTheAnswer) {
  struct Case {
    const char* what;
    std::vector<Event> script;
    std::vector<std::string> buttons;
    int answer;
  };
  const Rect inner{9, 10, 14, 70};
  // Button columns on row 14 for Yes/No/Maybe: gap = floor((61 - 10 - 12) / 4) = 9,
  // so "< Yes >" at screen columns 19-25, "< No >" at 35-40, "< Maybe >" at 50-58.
  const std::vector<std::string> three{"Yes", "No", "Maybe"};
  // Escape answers the button whose text is Cancel in any case, or nothing. Keys the box does not
  // use, such as y, F1 and Down, are skipped. A press and release inside one button choose it,
  // while a release elsewhere chooses nothing and Yes stays current. Three empty texts give one OK
  // at screen columns 37 to 42.
  const Case cases[] = {
      {"Enter chooses button 1", {Event::of(Key::Enter)}, three, 1},
      {"space chooses", {Event::text(U' ')}, three, 1},
      {"Tab moves on", {Event::of(Key::Tab), Event::of(Key::Enter)}, three, 2},
      {"Tab wraps",
       {Event::of(Key::Tab), Event::of(Key::Tab), Event::of(Key::Tab), Event::of(Key::Enter)},
       three,
       1},
      {"Shift-Tab wraps back", {Event::of(Key::BackTab), Event::text(U' ')}, three, 3},
      {"Escape without Cancel answers 0", {Event::of(Key::Escape)}, three, 0},
      {"Escape chooses Cancel in any case",
       {Event::of(Key::Escape)},
       {"Retry", "cANCEL", "Other"},
       2},
      {"other keys are ignored",
       {Event::text(U'y'), Event::of(Key::F1), Event::of(Key::Down), Event::of(Key::Enter)},
       three,
       1},
      {"a click chooses", {Event::press(14, 36), Event::release(14, 37)}, three, 2},
      {"release off the button does not",
       {Event::press(14, 50), Event::release(14, 30), Event::of(Key::Enter)},
       three,
       1},
      {"the single OK", {Event::press(14, 38), Event::release(14, 40)}, {"", "", ""}, 1},
  };
  for (const auto& c : cases) {
    for (const auto& event : c.script) terminal.push(event);
    EXPECT_EQ(numberOf(kit.chooseButton(PrintMode::Centre, "Q", inner, c.buttons[0], c.buttons[1],
                                        c.buttons[2])),
              c.answer)
        << c.what;
    // Each box must read exactly its script, or later cases would receive leftovers.
    EXPECT_EQ(terminal.pending(), 0u) << c.what;
  }
}

// A question answers Yes as true and No as false; Escape is no answer, which each caller takes
// as it needs.
TEST_F(MessageBoxTest, YesNoQuestionsAnswerABool) {
  const struct {
    std::vector<Event> script;
    std::optional<bool> answer;
  } cases[] = {
      {{Event::of(Key::Enter)}, true},
      {{Event::of(Key::Tab), Event::text(U' ')}, false},
      {{Event::of(Key::BackTab), Event::of(Key::Enter)}, false},
      {{Event::of(Key::Escape)}, std::nullopt},
  };
  for (const auto& c : cases) {
    for (const auto& event : c.script) terminal.push(event);
    EXPECT_EQ(kit.askYesNo(PrintMode::Centre, "Q", NarrowBox), c.answer);
    EXPECT_EQ(terminal.pending(), 0u);
  }
  // The last box's buttons sit on NarrowBox's bottom row.
  EXPECT_NE(region(terminal.waits().back(), NarrowBox.bottom, NarrowBox.left, NarrowBox.bottom,
                   NarrowBox.right)
                .find("< Yes >"),
            std::string::npos);
}

TEST_F(MessageBoxTest, AButtonShowsPressedWhileTheMouseButtonIsHeld) {
  // The press is never released, so chooseButton keeps waiting until the script runs out and
  // ScriptEnded escapes from it.
  terminal.push(Event::press(14, 36));
  EXPECT_THROW(kit.chooseButton(PrintMode::Centre, "Q", WideBox, "Yes", "No", "Maybe"),
               platform::ScriptEnded);
  // The cursor stays on the current button.
  EXPECT_EQ(terminal.cursor(), (platform::Cursor{14, 21, platform::CursorShape::Underline}));
  // at(1) is the screen after the press: the held button's cell at column 37 is drawn 7 on 0,
  // while column 20 keeps 0 on 7.
  const auto& held = terminal.waits().at(1);
  EXPECT_TRUE(hasColours(held.at(14, 37), 7, 0));
  EXPECT_TRUE(hasColours(held.at(14, 20), 0, 7));
}

TEST_F(MessageBoxTest, BoxThatDoesNotFitIsNotShownAndAnswersNothing) {
  struct Case {
    Rect inner;
    bool shown;
  };
  // "Yes" and "No" need 3 + (3 + 7) + (2 + 7) = 22 columns.
  const Case cases[] = {
      {{9, 10, 11, 31}, true},   {{9, 10, 11, 30}, false}, {{9, 10, 10, 40}, false},
      {{2, 10, 11, 40}, false},  {{9, 1, 11, 40}, false},  {{9, 60, 11, 80}, false},
      {{20, 10, 25, 40}, false},
  };
  for (const auto& c : cases) {
    platform::Screen before = kit.screen();
    std::size_t waits = terminal.waits().size();
    terminal.push(Event::of(Key::Enter));
    auto answer = kit.askYesNo(PrintMode::Centre, "Q", c.inner);
    EXPECT_EQ(answer, c.shown ? std::optional<bool>(true) : std::nullopt);
    // A rejected box records no wait, so nothing was drawn.
    EXPECT_EQ(terminal.waits().size(), waits + (c.shown ? 1 : 0));
    EXPECT_EQ(kit.screen(), before);
    // A rejected box leaves its Enter unread; a fresh terminal drops it so the next case starts
    // empty.
    if (!c.shown) terminal = platform::ScriptedTerminal{};
  }
}

TEST_F(MessageBoxTest, LinesUseThePrintModeAndTheCurrentWindowStaysCurrent) {
  WindowSpec spec;
  spec.inner = {3, 2, 24, 79};
  ASSERT_TRUE(kit.openWindow(1, spec));
  platform::Screen withWindow = kit.screen();

  terminal.push(Event::of(Key::Enter));
  // Cut mode keeps the leading blanks and cuts the line at the box's 16-column width instead of
  // centring it.
  kit.messageBox(PrintMode::Cut, "  Title||  body line cut at the edge", Rect{9, 10, 13, 25});
  EXPECT_EQ(region(terminal.waits().back(), 9, 10, 11, 25),
            "  Title         \n"
            "                \n"
            "  body line cut ");
  EXPECT_EQ(kit.screen(), withWindow);
  EXPECT_TRUE(kit.isOpen(1));
  // Printing at window position 1,1 lands on screen row 3, column 2, showing window 1 is still
  // current.
  kit.locate(1, 1);
  kit.print("still window 1");
  EXPECT_EQ(region(kit.screen(), 3, 2, 3, 15), "still window 1");
}

}  // namespace
}  // namespace reelbase::kit::testing
