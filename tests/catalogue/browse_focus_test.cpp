/*
 * Checks nextBrowseStep, which takes a focus state of field, focused button and default button
 * together with a dialog event. It returns the new focus, the button made default and the button
 * pressed, where 0 means none of each. The browse ring has eleven fields and four buttons: Tab and
 * Down walk forward, Shift-Tab and Up walk back. A click, Enter or Space can press a button.
 */
#include "catalogue/browse_focus.h"

#include <gtest/gtest.h>

#include <vector>

namespace reelbase::catalogue {
namespace {

using E = kit::DialogEvent;

// `clicked` is the index of the clicked button or field, used only by the click events.
// `madeDefault` and `pressed` are 0 when the step makes no button default and presses none.
struct Case {
  const char* what;
  BrowseFocus before;
  E event;
  int clicked;
  BrowseFocus after;
  int madeDefault;
  int pressed;
};

// {field, button, default}
const std::vector<Case> Cases = {
    {"tab between fields", {3, 0, 0}, E::Tab, 0, {4, 0, 0}, 0, 0},
    {"down is tab", {3, 0, 2}, E::Down, 0, {4, 0, 2}, 0, 0},
    {"tab from the last field to Next", {11, 0, 0}, E::Tab, 0, {0, 1, 1}, 1, 0},
    {"tab between buttons", {0, 2, 2}, E::Tab, 0, {0, 3, 3}, 3, 0},
    {"tab from Quit to the title, Next default", {0, 4, 4}, E::Tab, 0, {1, 0, 1}, 1, 0},
    {"tab after a click keeps the field", {1, 3, 3}, E::Tab, 0, {1, 4, 4}, 4, 0},
    {"shift-tab between fields", {5, 0, 1}, E::ShiftTab, 0, {4, 0, 1}, 0, 0},
    {"up is shift-tab", {5, 0, 1}, E::Up, 0, {4, 0, 1}, 0, 0},
    {"shift-tab from the title to Quit", {1, 0, 0}, E::ShiftTab, 0, {0, 4, 4}, 4, 0},
    {"shift-tab from Next to the last field", {0, 1, 1}, E::ShiftTab, 0, {11, 0, 1}, 0, 0},
    {"shift-tab between buttons", {0, 4, 4}, E::ShiftTab, 0, {0, 3, 3}, 3, 0},
    {"click on a button presses it", {7, 0, 2}, E::ButtonClicked, 3, {1, 3, 3}, 3, 3},
    {"click in a field", {0, 2, 2}, E::FieldClicked, 9, {9, 0, 2}, 0, 0},
    {"enter without a default does nothing", {1, 0, 0}, E::Enter, 0, {1, 0, 0}, 0, 0},
    {"enter presses the default from a field", {6, 0, 1}, E::Enter, 0, {6, 1, 1}, 0, 1},
    {"space on a button presses it", {0, 2, 2}, E::Space, 0, {0, 2, 2}, 0, 2},
    {"escape does nothing", {4, 0, 2}, E::Escape, 0, {4, 0, 2}, 0, 0},
    {"page down does nothing", {0, 1, 1}, E::PageDown, 0, {0, 1, 1}, 0, 0},
};

// Each row of the table is applied once, starting from its `before` state.
TEST(BrowseFocus, EachEventChangesTheFocusAsTabled) {
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    auto step = nextBrowseStep(c.before, c.event, c.clicked);
    EXPECT_EQ(step.focus.field, c.after.field);
    EXPECT_EQ(step.focus.button, c.after.button);
    EXPECT_EQ(step.focus.defaultButton, c.after.defaultButton);
    EXPECT_EQ(step.madeDefault, c.madeDefault);
    EXPECT_EQ(step.pressed, c.pressed);
  }
}

// Tab walks the eleven fields, the four buttons and back to the title; Shift-Tab retraces it.
TEST(BrowseFocus, TabAndShiftTabWalkTheWholeRing) {
  // A default BrowseFocus starts on the title, field 1, so the first Tab lands on field 2.
  BrowseFocus focus;
  std::vector<std::pair<int, int>> walk;
  // Fifteen steps: fields 2 to 11 (ten), buttons 1 to 4 (four), and back to field 1 (one).
  for (int i = 0; i < 15; ++i) {
    focus = nextBrowseStep(focus, E::Tab).focus;
    walk.emplace_back(focus.field, focus.button);
  }
  std::vector<std::pair<int, int>> expected;
  for (int f = 2; f <= 11; ++f) expected.emplace_back(f, 0);
  for (int b = 1; b <= 4; ++b) expected.emplace_back(0, b);
  expected.emplace_back(1, 0);
  EXPECT_EQ(walk, expected);
  // After wrapping from Quit to the title, Next (button 1) is the default again.
  EXPECT_EQ(focus.defaultButton, 1);

  // Starting at rbegin() + 1 skips the title, where the focus already is, so fourteen Shift-Tabs
  // walk back down to field 2.
  for (auto it = expected.rbegin() + 1; it != expected.rend(); ++it) {
    focus = nextBrowseStep(focus, E::ShiftTab).focus;
    EXPECT_EQ(std::make_pair(focus.field, focus.button), *it);
  }
}

}  // namespace
}  // namespace reelbase::catalogue
