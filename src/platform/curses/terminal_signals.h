#pragma once

#include <termios.h>

#include <string_view>

namespace reelbase::platform {

// The signals that end the program (SIGTERM, SIGHUP, SIGINT) or resize its terminal (SIGWINCH).
//
// While the program waits for input, a signal only wakes the wait through a pipe, and the wait
// handles it in the ordinary flow of the program: it re-presents the screen after a resize, and
// gives the terminal back properly before ending with status 128 + signal. Outside the wait a
// terminating signal is handled at once: the handler restores the terminal with async-signal-
// safe calls only (the prepared reset bytes and the saved terminal modes) and calls _exit.
//
// Signal handlers are process-wide, so only one TerminalSignals may exist at a time.
class TerminalSignals {
 public:
  TerminalSignals();  // installs the handlers; throws std::logic_error if one exists already
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable when a signal has arrived during the wait.
  int wakeDescriptor() const { return pipe_[0]; }

  // What the handler restores when a signal ends the program outside the wait: the terminal
  // modes of the shell and the bytes that reset the display (cursor, attributes, keypad, mouse,
  // alternate screen). Used only while the terminal is marked active.
  void prepareRestore(int terminalFd, const termios& shellModes, std::string_view resetBytes);
  void setActive(bool active);
  void setWaiting(bool waiting);

  struct Pending {
    bool resized = false;
    int terminating = 0;  // the signal that asks the program to end, or 0
  };
  Pending takePending();

 private:
  int pipe_[2] = {-1, -1};
};

}  // namespace reelbase::platform
