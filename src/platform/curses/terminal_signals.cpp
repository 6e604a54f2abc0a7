/*
 * Installs one handler for SIGTERM, SIGHUP, SIGINT and SIGWINCH, and keeps its state in file-scope
 * variables that the TerminalSignals methods fill in. For a terminating signal while waiting is
 * clear, the handler restores the terminal and exits. Otherwise it writes the signal number as one
 * byte to a non-blocking pipe, which takePending drains. The restore runs only while active is set
 * and uses whatever prepareRestore last stored.
 */
#include "platform/curses/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace reelbase::platform {
namespace {

constexpr std::array<int, 4> handledSignals{SIGTERM, SIGHUP, SIGINT, SIGWINCH};

// State shared with the signal handler. It has to be process-wide: a handler has no object.
volatile std::sig_atomic_t installed = 0;
volatile std::sig_atomic_t waiting = 0;
volatile std::sig_atomic_t active = 0;
int wakeWriter = -1;
int restoreFd = -1;
termios restoreModes{};
std::array<char, 512> resetBytes{};
std::size_t resetLength = 0;
std::array<struct sigaction, handledSignals.size()> previousActions{};

// Writes in a loop because write may take only part of the bytes, stopping on an error; TCSADRAIN
// then sets the shell's modes only after those bytes have gone out.
void restoreFromHandler() {
  if (!active) return;
  std::size_t written = 0;
  while (written < resetLength) {
    const ssize_t count = write(restoreFd, resetBytes.data() + written, resetLength - written);
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  tcsetattr(restoreFd, TCSADRAIN, &restoreModes);
}

extern "C" void onSignal(int signal) {
  // The handler's write may change errno under the interrupted code, so it is saved and put back.
  const int savedErrno = errno;
  if (signal != SIGWINCH && !waiting) {
    restoreFromHandler();
    _exit(128 + signal);
  }
  // A SIGWINCH outside the wait also goes into the pipe, so the next wait sees the resize.
  const auto byte = static_cast<unsigned char>(signal);
  if (write(wakeWriter, &byte, 1) < 0) {
    // A full pipe already holds a wake-up; nothing is lost.
  }
  errno = savedErrno;
}

}  // namespace

TerminalSignals::TerminalSignals() {
  if (installed) throw std::logic_error("only one terminal may be in use at a time");
  if (pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot create the signal pipe");
  }
  installed = 1;
  wakeWriter = pipe_[1];
  struct sigaction action {};
  action.sa_handler = onSignal;
  // Restarted system calls keep a resize from failing file and printer operations.
  action.sa_flags = SA_RESTART;
  // Masking all four signals while the handler runs keeps a second one from interrupting a restore
  // half-way.
  sigemptyset(&action.sa_mask);
  for (int signal : handledSignals) sigaddset(&action.sa_mask, signal);
  for (std::size_t i = 0; i < handledSignals.size(); ++i) {
    sigaction(handledSignals[i], &action, &previousActions[i]);
  }
}

TerminalSignals::~TerminalSignals() {
  // The old handlers go back before the pipe is closed, so no handler of this file runs after
  // that.
  for (std::size_t i = 0; i < handledSignals.size(); ++i) {
    sigaction(handledSignals[i], &previousActions[i], nullptr);
  }
  active = 0;
  waiting = 0;
  wakeWriter = -1;
  close(pipe_[0]);
  close(pipe_[1]);
  installed = 0;
}

void TerminalSignals::prepareRestore(int terminalFd, const termios& shellModes,
                                     std::string_view bytes) {
  const std::sig_atomic_t wasActive = active;
  active = 0;  // the handler must not use half-written state
  restoreFd = terminalFd;
  restoreModes = shellModes;
  // Bytes beyond 512 are dropped: 600 reset bytes keep only the first 512.
  resetLength = std::min(bytes.size(), resetBytes.size());
  std::copy_n(bytes.begin(), resetLength, resetBytes.begin());
  active = wasActive;
}

void TerminalSignals::setActive(bool isActive) {
  active = isActive ? 1 : 0;
}

void TerminalSignals::setWaiting(bool isWaiting) {
  waiting = isWaiting ? 1 : 0;
}

TerminalSignals::Pending TerminalSignals::takePending() {
  Pending pending;
  unsigned char signal = 0;
  // The pipe is non-blocking, so the loop ends once it is empty. The first terminating signal
  // wins, so SIGTERM then SIGINT reports SIGTERM, and any number of resizes count once.
  while (read(pipe_[0], &signal, 1) == 1) {
    if (signal == SIGWINCH) {
      pending.resized = true;
    } else if (pending.terminating == 0) {
      pending.terminating = signal;
    }
  }
  return pending;
}

}  // namespace reelbase::platform
