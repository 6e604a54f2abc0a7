/*
 * Drives Kit's dialog loop through a scripted terminal, using a window with one edit field and two
 * buttons opened in SetUp. Events are queued with terminal.push, and runDialog or
 * runDialogWithPageKeys returns the DialogEvent that ended the loop. The second argument is 1 to
 * edit field 1 or 0 to edit none, and the first names a button: with 2 the cursor stands on
 * Cancel, and with 0 and no field it is hidden. Afterwards pending() tells how many queued events
 * the loop left unread, and clickedButton and clickedField tell what a mouse event hit.
 */
#include <optional>
#include <vector>

#include "kit_fixture.h"

namespace reelbase::kit::testing {
namespace {

using platform::CursorShape;
using platform::Event;
using platform::Key;

// Window 1 at rows 5-14, columns 10-49 with field 1 at inner row 2, column 3 (screen row 6,
// columns 12-21) and the buttons "OK" (handle 1, inner row 10, column 5: screen columns
// 14-19) and "Cancel" (handle 2, same row, column 20: screen columns 29-38).
class DialogLoopTest : public KitTest {
 protected:
  void SetUp() override {
    WindowSpec spec;
    spec.inner = {5, 10, 14, 49};
    ASSERT_TRUE(kit.openWindow(1, spec));
    // Field 1 starts with "text", shows 10 cells and takes up to 20 characters.
    kit.openField(1, "text", 2, 3, Colours{0, 0}, 10, 20);
    kit.openButton(1, "OK", 10, 5, ButtonLook::Default);
    kit.openButton(2, "Cancel", 10, 20);
  }
};

TEST_F(DialogLoopTest, KeysGiveTheirEventCodes) {
  // whileEditing is the code expected with field 1 edited, and onButton the code expected with no
  // field; keys the field uses itself have no code while editing.
  struct Case {
    Event event;
    std::optional<DialogEvent> whileEditing;  // nothing: ignored, the loop waits on
    std::optional<DialogEvent> onButton;
  };
  const Case cases[] = {
      {Event::of(Key::Enter), DialogEvent::Enter, DialogEvent::Enter},
      {Event::of(Key::Tab), DialogEvent::Tab, DialogEvent::Tab},
      {Event::of(Key::BackTab), DialogEvent::ShiftTab, DialogEvent::ShiftTab},
      {Event::of(Key::Escape), DialogEvent::Escape, DialogEvent::Escape},
      {Event::of(Key::Up), DialogEvent::Up, DialogEvent::Up},
      {Event::of(Key::Down), DialogEvent::Down, DialogEvent::Down},
      {Event::of(Key::Left), std::nullopt, DialogEvent::Left},
      {Event::of(Key::Right), std::nullopt, DialogEvent::Right},
      {Event::text(U' '), std::nullopt, DialogEvent::Space},
      {Event::of(Key::Home), std::nullopt, DialogEvent::Home},
      {Event::of(Key::End), std::nullopt, DialogEvent::End},
      {Event::of(Key::PageUp), std::nullopt, DialogEvent::PageUp},
      {Event::of(Key::PageDown), std::nullopt, DialogEvent::PageDown},
      {Event::text(U'x'), std::nullopt, std::nullopt},
      {Event::of(Key::F1), std::nullopt, std::nullopt},
      {Event::of(Key::Delete), std::nullopt, std::nullopt},
      {Event::alt('A'), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    for (int field : {1, 0}) {
      auto expected = field == 1 ? c.whileEditing : c.onButton;
      // Escape follows each event so that an ignored event still ends the loop. The expected code
      // then falls back to Escape, and the Escape stays queued only when the first event ended the
      // loop by itself.
      terminal.push({c.event, Event::of(Key::Escape)});
      EXPECT_EQ(kit.runDialog(1, field), expected.value_or(DialogEvent::Escape))
          << c.event << (field == 1 ? " while editing" : " on a button");
      EXPECT_EQ(terminal.pending(), expected ? 1u : 0u);
      while (terminal.pending() > 0) kit.runDialog(1, 0);
      // Field 1 is reopened because typed characters such as the space or 'x' may have changed its
      // text.
      kit.openField(1, "text", 2, 3, Colours{0, 0}, 10, 20);
    }
  }
}

// The page keys' variant reports Page Up and Page Down while a field is edited too; every other
// key keeps its code, and the field keeps what was typed.
TEST_F(DialogLoopTest, PageKeysWhileEditingOnlyWhereAsked) {
  // '!' goes into the field and PageDown ends the first call. Home is used by the field, so PageUp
  // ends the second call and Enter the third.
  terminal.push({Event::text(U'!'), Event::of(Key::PageDown), Event::of(Key::Home),
                 Event::of(Key::PageUp), Event::of(Key::Enter)});
  EXPECT_EQ(kit.runDialogWithPageKeys(0, 1), DialogEvent::PageDown);
  EXPECT_EQ(kit.fieldText(1), "text!");
  EXPECT_EQ(kit.runDialogWithPageKeys(0, 1), DialogEvent::PageUp);  // Home moved in the field
  EXPECT_EQ(kit.runDialogWithPageKeys(0, 1), DialogEvent::Enter);
  // Plain runDialog lets the field keep PageDown, so only Tab ends it.
  terminal.push({Event::of(Key::PageDown), Event::of(Key::Tab)});
  EXPECT_EQ(kit.runDialog(0, 1), DialogEvent::Tab);
}

TEST_F(DialogLoopTest, MouseClicksOnButtonsAndFields) {
  struct Case {
    const char* what;
    std::vector<Event> script;
    DialogEvent code;
    int button;
    int field;
  };
  // A click counts when the press and the release both fall within the same button's columns, in
  // either direction across it. A press inside the field ends the loop at once with FieldClicked,
  // and column 22 is one past the field's last column, 21.
  const Case cases[] = {
      {"click on OK",
       {Event::press(14, 14), Event::release(14, 19)},
       DialogEvent::ButtonClicked,
       1,
       0},
      {"click on Cancel",
       {Event::press(14, 38), Event::release(14, 29)},
       DialogEvent::ButtonClicked,
       2,
       0},
      {"release off the pressed button is no click",
       {Event::press(14, 14), Event::release(14, 29), Event::of(Key::Tab)},
       DialogEvent::Tab,
       0,
       0},
      {"release alone is no click",
       {Event::release(14, 15), Event::of(Key::Tab)},
       DialogEvent::Tab,
       0,
       0},
      {"press in the field", {Event::press(6, 21)}, DialogEvent::FieldClicked, 0, 1},
      {"press beside the field",
       {Event::press(6, 22), Event::of(Key::Tab)},
       DialogEvent::Tab,
       0,
       0},
  };
  // Every case runs both with and without field 1 edited. Button and field are checked only where
  // a case sets them, and pending must be 0, so every script is consumed in full.
  for (int field : {0, 1}) {
    for (const auto& c : cases) {
      for (const auto& event : c.script) terminal.push(event);
      EXPECT_EQ(kit.runDialog(0, field), c.code) << c.what;
      if (c.button != 0) {
        EXPECT_EQ(kit.clickedButton(), c.button) << c.what;
      }
      if (c.field != 0) {
        EXPECT_EQ(kit.clickedField(), c.field) << c.what;
      }
      EXPECT_EQ(terminal.pending(), 0u) << c.what;
    }
  }
}

TEST_F(DialogLoopTest, ButtonLooksAndTheCursorOnAButton) {
  // Column 30 is inside Cancel, which spans columns 29 to 38, and with button 2 given the cursor
  // ends on the label's first letter, column 31.
  terminal.push({Event::press(14, 30), Event::release(14, 30)});
  kit.runDialog(2, 0);
  EXPECT_EQ(terminal.cursor(), (platform::Cursor{14, 31, CursorShape::Underline}));
  // waits() keeps the screen at each wait for input: the first is taken before the press, the
  // second after it, with Cancel drawn pressed.
  const auto& normal = terminal.waits().at(0);
  const auto& pressed = terminal.waits().at(1);
  EXPECT_EQ(region(normal, 14, 14, 14, 38), "< OK >         < Cancel >");
  EXPECT_TRUE(hasColours(normal.at(14, 14), 15, 7));  // default look: brackets highlighted
  EXPECT_TRUE(hasColours(normal.at(14, 16), 0, 7));
  EXPECT_TRUE(hasColours(normal.at(14, 19), 15, 7));
  EXPECT_TRUE(hasColours(normal.at(14, 29), 0, 7));   // normal look
  EXPECT_TRUE(hasColours(pressed.at(14, 29), 7, 0));  // pressed: colours swapped
  EXPECT_TRUE(hasColours(pressed.at(14, 33), 7, 0));
  EXPECT_TRUE(hasColours(kit.screen().at(14, 29), 0, 7));  // back to normal after the click

  // Swapping the looks redraws both buttons at once, without running a dialog.
  kit.setButtonLook(2, ButtonLook::Default);
  kit.setButtonLook(1, ButtonLook::Normal);
  EXPECT_TRUE(hasColours(kit.screen().at(14, 29), 15, 7));
  EXPECT_TRUE(hasColours(kit.screen().at(14, 14), 0, 7));

  terminal.push(Event::of(Key::Enter));
  kit.runDialog(0, 0);
  // With no button and no field given, the loop hides the cursor.
  EXPECT_EQ(terminal.cursor().shape, CursorShape::Hidden);
}

TEST_F(DialogLoopTest, ButtonsAndFieldsMayStandOnTheBottomFrameLine) {
  // Inner row r lands on screen row 4 + r, so row 11 falls on the bottom frame line, screen row
  // 15, just below the inner rows 5 to 14; column 30 lands on screen column 39.
  kit.openButton(3, "Frame", 11, 30);
  EXPECT_EQ(region(kit.screen(), 15, 39, 15, 47), "< Frame >");
  terminal.push({Event::press(15, 40), Event::release(15, 40)});
  EXPECT_EQ(kit.runDialog(0, 1), DialogEvent::ButtonClicked);
  EXPECT_EQ(kit.clickedButton(), 3);
}

}  // namespace
}  // namespace reelbase::kit::testing
