#include "catalogue/browse_focus.h"

namespace reelbase::catalogue {

namespace {

constexpr int NextButton = 1;

void makeDefault(BrowseStep& step, int button) {
  step.madeDefault = button;
  step.focus.defaultButton = button;
}

// Tab and Down: through the fields, then the buttons, then back to the title field.
void forward(BrowseStep& step) {
  auto& f = step.focus;
  if (f.button == 0) {
    if (f.field < BrowseFieldCount) {
      ++f.field;
    } else {
      f.field = 0;
      f.button = 1;
    }
  } else if (f.button < BrowseButtonCount) {
    ++f.button;
  } else {
    f.button = 0;
    f.field = 1;
    makeDefault(step, NextButton);
  }
  if (f.button != 0) makeDefault(step, f.button);
}

// Shift-Tab and Up: the same walk the other way. Leaving the first button for the last field
// keeps the default button's look.
void backward(BrowseStep& step) {
  auto& f = step.focus;
  if (f.button == 0) {
    if (f.field == 1) {
      f.field = 0;
      f.button = BrowseButtonCount;
    } else {
      --f.field;
    }
  } else if (f.button == 1) {
    f.button = 0;
    f.field = BrowseFieldCount;
  } else {
    --f.button;
  }
  if (f.button != 0) makeDefault(step, f.button);
}

}  // namespace

BrowseStep nextBrowseStep(const BrowseFocus& focus, kit::DialogEvent event, int clicked) {
  BrowseStep step{focus};
  auto& f = step.focus;
  switch (event) {
    case kit::DialogEvent::ButtonClicked:
      f.field = 1;
      f.button = clicked;
      makeDefault(step, clicked);
      step.pressed = clicked;
      break;
    case kit::DialogEvent::FieldClicked:
      f.button = 0;
      f.field = clicked;
      break;
    case kit::DialogEvent::Enter:
      f.button = f.defaultButton;
      step.pressed = f.defaultButton;
      break;
    case kit::DialogEvent::Tab:
    case kit::DialogEvent::Down:
      forward(step);
      break;
    case kit::DialogEvent::ShiftTab:
    case kit::DialogEvent::Up:
      backward(step);
      break;
    case kit::DialogEvent::Space:
      step.pressed = f.button;
      break;
    default:
      break;
  }
  return step;
}

}  // namespace reelbase::catalogue
