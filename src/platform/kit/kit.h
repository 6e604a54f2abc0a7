#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/types.h"
#include "platform/screen/screen.h"
#include "platform/terminal/terminal.h"

namespace reelbase::kit {

// The text-window kit: windows with frames, titles and shadows over the 80x25 cell buffer,
// printing, boxes and lines, push buttons, edit fields, the dialog loop, the message box and the
// list box. It reads its input only from the terminal it was given, so two kits can run side by
// side in one test process. Positions inside a window are relative to its inner rectangle.
class Kit {
 public:
  explicit Kit(platform::Terminal& terminal);
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  platform::Screen& screen();
  const platform::Screen& screen() const;
  platform::Terminal& terminal();
  // Lengthens the screen by the rows a taller terminal shows below the 25 (for a window that
  // uses them), or shortens it back to 25: windows may then reach one row above its last.
  void setRows(int rows);

  // Shows the screen as it stands (no waiting), with the cursor hidden or at `cursor`.
  void present();
  void present(platform::Cursor cursor);
  // Presents the screen with the given cursor, then blocks for the next input event.
  platform::Event waitEvent(platform::Cursor cursor = {});
  void beep();

  // Windows, handles 1 to 10. Opening saves the screen under the window (frame and shadow
  // included); an open handle is closed first. Returns false, and opens nothing, when the
  // inner rectangle is out of bounds (before column 2 or row 3, after column 79 or row 24);
  // a window already open under that handle then stays as it was.
  bool openWindow(int handle, const WindowSpec& spec);
  // Restores the screen under the window and forgets its buttons and fields. The window opened
  // before it becomes current again. Closing a handle that is not open does nothing.
  void closeWindow(int handle);
  bool isOpen(int handle) const;
  // Forgets every window, button and field without touching the screen.
  void resetTables();
  // The inner rectangle of the current window (the whole screen when none is open).
  Rect currentInner() const;

  // Printing into the current window. Rows 0 and height + 1 are the frame lines: a cursor put
  // there with locate() prints on the frame; a cursor that printing moved past the last row
  // scrolls the window up instead.
  void locate(int row, int column);  // relative cursor position for the next print
  void print(std::string_view text, PrintMode mode = PrintMode::Cut);
  // As print's Cut mode, in the window's highlight colour (a warning within a window's text).
  void printHighlighted(std::string_view text);
  // Single-line box by relative corners, in the frame colours; the interior is untouched.
  void box(int top, int left, int bottom, int right);
  // Horizontal line across the window at a relative row, joined to the frame with T-pieces.
  void horizontalLine(int row);

  // Push buttons of the current window: shown as "< text >" at a relative position.
  void openButton(int handle, std::string_view text, int row, int column,
                  ButtonLook look = ButtonLook::Normal);
  void setButtonLook(int handle, ButtonLook look);

  // Edit fields of the current window. Colours 0 on 0 mean the window's frame colours.
  void openField(int handle, std::string_view text, int row, int column, Colours colours,
                 int visibleWidth, int maxLength);
  std::string fieldText(int handle) const;

  // Runs the current window's dialog loop until one event with a code. With `field` not 0 that
  // field is edited; otherwise the cursor stands on `button` (0 = nowhere). Events without a
  // code are ignored and the loop waits on.
  DialogEvent runDialog(int button, int field);
  // The same, reporting Page Up and Page Down also while the field is edited (for windows that
  // page with them whatever has the focus), and F7 (LoanKey) whatever has the focus.
  DialogEvent runDialogWithPageKeys(int button, int field);
  int clickedButton() const;  // after ButtonClicked
  int clickedField() const;   // after FieldClicked

  // Modal message boxes. The text is split into lines at "|". A box keeps no window handle;
  // the screen under it is restored (and shown) before it returns, and the current window stays
  // current. A box is not shown, and answers as Escape, when the inner rectangle is out of a
  // window's bounds, narrower than 3 + the sum of (text length + 7) over the buttons, or less
  // than three rows high.

  // The single button "OK".
  void messageBox(PrintMode mode, std::string_view text, Rect inner);
  // "Yes" and "No": true for Yes, false for No, nothing for Escape.
  std::optional<bool> askYesNo(PrintMode mode, std::string_view text, Rect inner);
  // Up to three buttons (an empty text drops it and the ones after it; an empty first text
  // gives the single "OK"): the index of the button chosen, counted from 0. Escape chooses a
  // button named "Cancel" (in any capitals) and otherwise answers nothing.
  std::optional<std::size_t> chooseButton(PrintMode mode, std::string_view text, Rect inner,
                                          std::string_view button1, std::string_view button2 = {},
                                          std::string_view button3 = {});

  // A modal list in window 1 (an open window 1 is closed first). Returns the chosen entry's
  // index (from 0), or nothing for Cancel and Escape. Window 1 is closed again before it
  // returns. An empty list selects nothing: OK, Enter and space answer nothing as well.
  std::optional<std::size_t> listBox(const std::vector<std::string>& entries,
                                     const ListBoxLayout& layout = {});

 private:
  // The message box itself: the button chosen (1 to 3), or 0.
  int runMessageBox(PrintMode mode, std::string_view text, Rect inner, std::string_view button1,
                    std::string_view button2, std::string_view button3);

  DialogEvent dialogLoop(int button, int field, bool pageKeysWhileEditing);

  friend class FieldTyping;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace reelbase::kit
