#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "platform/curses/curses_terminal_impl.h"

namespace reelbase::platform {
namespace {

// Wake-ups that report input yet yield none: after this many in a row the input is broken
// (a terminal that is gone), and waiting on would spin.
constexpr int EmptyWakeLimit = 100;

}  // namespace

void CursesTerminal::Impl::handleSignals() {
  const TerminalSignals::Pending pending = signals_.takePending();
  if (pending.terminating != 0) end(pending.terminating);
  if (pending.resized) handleResize();
}

std::optional<Event> CursesTerminal::Impl::pollEvent(int timeoutMs) {
  resume();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (events_.empty()) {
    handleSignals();
    if (readInput()) continue;
    if (decoder_.holdsEscape()) {
      accept(decoder_.flush());
      continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    sleepUntilInput(static_cast<int>(left.count()));
  }
  const Event event = events_.front();
  events_.pop_front();
  return event;
}

Event CursesTerminal::Impl::waitEvent() {
  resume();
  if (fullRedraw_) show();
  while (events_.empty()) {
    handleSignals();
    if (readInput()) continue;
    if (decoder_.holdsEscape()) {
      // Curses has waited the escape delay already: nothing followed, so it is a lone Escape.
      accept(decoder_.flush());
      continue;
    }
    sleepUntilInput();
  }
  const Event event = events_.front();
  events_.pop_front();
  return event;
}

bool CursesTerminal::Impl::readInput() {
  wint_t input = 0;
  const int status = wget_wch(stdscr, &input);
  if (status == ERR) return false;
  inputSignalled_ = false;
  emptyWakes_ = 0;
  if (status != KEY_CODE_YES) {
    accept(decoder_.feed(RawInput::character(static_cast<char32_t>(input))));
  } else if (input == KEY_RESIZE) {
    handleResize();
  } else if (input == KEY_MOUSE) {
    feedMouse();
  } else {
    const char* name = keyname(static_cast<int>(input));
    accept(decoder_.feed(RawInput::key(name != nullptr ? name : "")));
  }
  return true;
}

void CursesTerminal::Impl::feedMouse() {
  MEVENT mouse{};
  if (getmouse(&mouse) != OK) return;
  // Positions on the program's screen, which a larger terminal shows centred.
  const int y = mouse.y - top_, x = mouse.x - left_;
  if (mouse.bstate & BUTTON1_PRESSED) accept(decoder_.feed(RawInput::mouse(true, y, x)));
  if (mouse.bstate & BUTTON1_RELEASED) accept(decoder_.feed(RawInput::mouse(false, y, x)));
  if (mouse.bstate & BUTTON4_PRESSED) accept(decoder_.feed(RawInput::wheel(true, y, x)));
  if (mouse.bstate & BUTTON5_PRESSED) accept(decoder_.feed(RawInput::wheel(false, y, x)));
}

// While the terminal is too small the program cannot be seen, so input is refused.
void CursesTerminal::Impl::accept(const std::vector<Event>& events) {
  for (const Event& event : events) {
    if (fits()) {
      events_.push_back(event);
    } else if (!event.isMouse() && !event.isWheel()) {
      ::beep();
    }
  }
}

// Blocks without a time-out until the terminal or a signal has something.
void CursesTerminal::Impl::sleepUntilInput(int timeoutMs) {
  if (inputSignalled_ && ++emptyWakes_ >= EmptyWakeLimit) end(SIGHUP);
  pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}};
  signals_.setWaiting(true);
  const int ready = poll(watched, 2, timeoutMs);
  signals_.setWaiting(false);
  if (ready <= 0) return;
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) end(SIGHUP);
  inputSignalled_ = (watched[0].revents & POLLIN) != 0;
}

void CursesTerminal::Impl::end(int signal) {
  restore();
  _exit(128 + signal);
}

}  // namespace reelbase::platform
