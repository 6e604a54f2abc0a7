#pragma once

#include <string>

namespace reelbase::kit {

// A rectangle of screen cells, absolute, counted from 1.
struct Rect {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Colours {
  int fg = 0;
  int bg = 7;
  friend bool operator==(const Colours&, const Colours&) = default;
};

enum class FrameStyle { None = 0, Single = 1, Double = 2 };

enum class PrintMode {
  Cut = 1,       // the text, cut at the right edge
  Continue = 2,  // continued on the next rows at the right edge
  Wrap = 3,      // wrapped at blanks
  Centre = 4,    // centred on the cursor row
};

enum class ButtonLook { Normal, Default, Pressed };

// What one pass of a dialog loop reports. The numbers are the kit's event codes.
enum class DialogEvent {
  ButtonClicked = 1,
  FieldClicked = 2,
  Enter = 6,
  Tab = 7,
  ShiftTab = 8,
  Escape = 9,
  Up = 10,
  Down = 11,
  Left = 12,
  Right = 13,
  Space = 14,
  Home = 16,
  End = 17,
  PageUp = 18,
  PageDown = 19,
};

// Everything a window is opened with. The defaults are the program's usual window:
// black on white, frame black on white, highlight bright white, modal, single frame, no title.
struct WindowSpec {
  Rect inner;
  Colours text{0, 7};
  Colours frame{0, 7};
  int highlight = 15;
  bool movable = false;
  bool closable = false;
  bool resizable = false;
  bool modal = true;
  FrameStyle style = FrameStyle::Single;
  std::string title;
};

}  // namespace reelbase::kit
