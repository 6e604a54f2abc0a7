#pragma once

#include <memory>

#include "platform/terminal/terminal.h"

namespace reelbase::platform {

// The terminal back end on a real terminal through ncursesw (standard input and output).
//
// The 80 x 25 buffer stands at the top-left of the terminal; a smaller terminal shows a one-line
// notice instead until it is made large enough, and input typed meanwhile is refused with a
// beep. Resizes are handled here and never reach the program. The terminal is given back on
// destruction, by restore(), and when SIGTERM, SIGHUP or SIGINT ends the program (which then
// exits with status 128 + signal). Ctrl-C arrives as the character 3: the terminal runs in raw
// mode, so no key of the keyboard ends the program behind its back.
//
// Only one CursesTerminal may exist at a time (curses and signal handlers are process-wide).
class CursesTerminal : public Terminal {
 public:
  // Throws std::runtime_error when standard input and output are not a usable terminal.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Screen& screen, Cursor cursor) override;
  Event waitEvent() override;
  std::optional<Event> pollEvent(int timeoutMs) override;
  void beep() override;
  int rowsBelow() const override;
  // Whether the locale the program was started in uses UTF-8 (the program draws in UTF-8
  // whatever it is).
  bool showsUtf8() const override;

  // Gives the terminal back to the shell, for instance before an error report is written to
  // standard error. The next present() or waitEvent() takes it over again.
  void restore();

  // Whether the terminal on standard output shows colours (the start-up display check). Works
  // whether or not a CursesTerminal exists.
  static bool hasColours();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace reelbase::platform
