#pragma once

#include <optional>

#include "platform/screen/screen.h"
#include "platform/terminal/event.h"

namespace reelbase::platform {

enum class CursorShape { Hidden, Underline, Block };

struct Cursor {
  int row = 1;  // screen position, counted from 1
  int column = 1;
  CursorShape shape = CursorShape::Hidden;

  friend bool operator==(const Cursor&, const Cursor&) = default;
};

// The one seam between the program and the terminal. The curses back end talks to a real
// terminal; the scripted one feeds a test's events and records the screens it was shown.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen and places the cursor. Only changed cells need to reach the terminal.
  virtual void present(const Screen& screen, Cursor cursor) = 0;
  // Blocks until the next input event. The scripted terminal throws ScriptEnded when its
  // script has run out, which ends the program run cleanly.
  virtual Event waitEvent() = 0;
  // Lets work that runs for a while (a search, a print job) look for input without stopping:
  // the next event if one arrives within `timeoutMs` milliseconds (0: only input already
  // there), nothing otherwise. The scripted terminal answers only events pushed as arriving
  // during work, so a test's later keys are not taken by the work.
  virtual std::optional<Event> pollEvent(int timeoutMs) = 0;
  virtual void beep() = 0;
  // The rows a taller terminal shows below the 80 x 25 screen, which a window may use for a
  // while by lengthening its screen.
  virtual int rowsBelow() const { return 0; }
  // Whether the user's terminal shows UTF-8 beyond the line-drawing characters (block
  // elements for bars); one that does not gets plain characters where there is a choice.
  virtual bool showsUtf8() const { return true; }
};

// Thrown by a scripted terminal whose events are used up.
struct ScriptEnded {};

}  // namespace reelbase::platform
