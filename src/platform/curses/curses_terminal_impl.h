#pragma once

// The state of the curses back end, shared by its setup, output and input files.
#include <deque>
#include <string>
#include <vector>

#include "platform/curses/colour_map.h"
#include "platform/curses/curses_api.h"
#include "platform/curses/curses_terminal.h"
#include "platform/curses/key_decoder.h"
#include "platform/curses/terminal_signals.h"

namespace reelbase::platform {

class CursesTerminal::Impl {
 public:
  Impl();
  ~Impl();

  void present(const Screen& screen, Cursor cursor);
  Event waitEvent();
  std::optional<Event> pollEvent(int timeoutMs);
  int rowsBelow() const;
  void restore();

 private:
  bool fits() const { return LINES >= Screen::Rows && COLS >= Screen::Columns; }
  void resume();
  void show();
  void drawChangedCells();
  void drawCell(int row, int column, const Cell& cell);
  void putCell(int row, int column, const std::wstring& text, const Cell& cell);
  void placeCursor();
  void shapeCursor();
  void showSizeNotice();
  void centre();
  void handleSignals();
  void handleResize();
  bool readInput();
  void feedMouse();
  void accept(const std::vector<Event>& events);
  // Sleeps until input or a signal arrives, or `timeoutMs` passes (-1: no time-out).
  void sleepUntilInput(int timeoutMs = -1);
  [[noreturn]] void end(int signal);

  TerminalSignals signals_;
  termios shellModes_{};
  SCREEN* screen_ = nullptr;
  bool active_ = false;
  bool colours_ = false;
  ColourPairs pairs_{0};
  const char* cursorStyle_ = nullptr;  // DECSCUSR where the terminal has it
  std::string resetBytes_;

  Screen current_;  // what the program presented last
  Cursor cursor_;
  Screen shown_;  // what the terminal shows, when fullRedraw_ is false
  bool fullRedraw_ = true;
  int shownCursorVisibility_ = -1;
  CursorShape shownShape_ = CursorShape::Hidden;
  int lines_ = 0, columns_ = 0;  // the size the display was last laid out for
  // Where the program's screen starts on the terminal: a larger terminal shows it centred.
  int top_ = 0, left_ = 0;

  KeyDecoder decoder_;
  std::deque<Event> events_;
  bool inputSignalled_ = false;
  int emptyWakes_ = 0;
};

}  // namespace reelbase::platform
