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

// The inner rectangles of the program's usual message boxes.
inline constexpr Rect WideBox{9, 10, 14, 70};
inline constexpr Rect NarrowBox{9, 10, 14, 50};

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
  LoanKey = 20,  // F7, where a window lends and returns (reported with the page keys only)
  LookUp = 21,  // F6: look the title up online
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

// Where a list box stands and how many entries of what width it shows, relative to its window's
// inner rectangle (the scroll bar's arrows stand on the first and last entry rows). The
// defaults are the program's list box: twelve entries of fifteen characters.
struct ListBoxLayout {
  Rect window{4, 26, 20, 54};  // the inner rectangle of window 1, absolute
  Rect frame{1, 6, 14, 24};    // the box around the entries and the scroll bar
  int firstEntryRow = 2;
  int visibleEntries = 12;
  int entryColumn = 8;
  int entryWidth = 15;
  int scrollColumn = 24;
  int buttonRow = 16;
  int okColumn = 6;
  int cancelColumn = 15;
};

}  // namespace reelbase::kit
