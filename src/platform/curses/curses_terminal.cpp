#include "platform/curses/curses_terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/curses/curses_terminal_impl.h"

namespace reelbase::platform {
namespace {

constexpr int EscapeDelayMs = 25;

CursesTerminal* liveTerminal = nullptr;  // curses itself allows one terminal per process
bool startedInUtf8 = true;               // the locale of the environment uses UTF-8

// The program's text is UTF-8; curses needs a UTF-8 character type to draw it. Only the
// character type is taken from the environment so that number formatting stays unchanged.
void useUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  startedInUtf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!startedInUtf8) std::setlocale(LC_CTYPE, "C.UTF-8");
}

const char* capability(const char* name) {
  char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// The bytes that give the display back to the shell, for a signal handler that cannot call
// endwin(): attributes, cursor shape and visibility, keypad, mouse reporting, alternate screen.
std::string resetBytes(bool mouseReporting) {
  std::string bytes;
  for (const char* name : {"sgr0", "Se", "cnorm", "rmkx"}) {
    if (const char* value = capability(name)) bytes += value;
  }
  if (mouseReporting) {
    const char* mouseMode = capability("XM");
    bytes += mouseMode != nullptr ? tiparm(mouseMode, 0) : "\033[?1000l";
  }
  if (const char* value = capability("rmcup")) bytes += value;
  return bytes;
}

// Home and End differ between terminals (xterm, the Linux console, rxvt, tmux). When TERM names
// another terminal than the one in use, the other forms still arrive: they are taught to curses
// unless the terminal description gives them a meaning of its own.
void defineAlternativeKeys() {
  const std::pair<const char*, int> alternatives[] = {
      {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
      {"\033[H", KEY_HOME},  {"\033[F", KEY_END},  {"\033OH", KEY_HOME},  {"\033OF", KEY_END},
  };
  for (const auto& [sequence, key] : alternatives) {
    if (key_defined(sequence) == 0) define_key(sequence, key);
  }
}

}  // namespace

CursesTerminal::Impl::Impl() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  useUtf8Characters();
  tcgetattr(STDIN_FILENO, &shellModes_);
  // The signal handlers go in before curses starts, so curses keeps its own out of the way.
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type ") +
                             (term != nullptr ? term : "(TERM is not set)"));
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(EscapeDelayMs);
  defineAlternativeKeys();
  const bool mouse =
      mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr) !=
      0;
  mouseinterval(0);
  colours_ = has_colors();
  if (colours_) {
    start_color();
    pairs_ = ColourPairs(COLOR_PAIRS);
  }
  cursorStyle_ = capability("Ss");
  resetBytes_ = resetBytes(mouse);
  signals_.prepareRestore(STDOUT_FILENO, shellModes_, resetBytes_);
  active_ = true;
  signals_.setActive(true);
  lines_ = LINES;
  columns_ = COLS;
  centre();
}

// Keys typed that the program never read (during a long print, say) are thrown away, so they
// do not reach the shell as a command line.
CursesTerminal::Impl::~Impl() {
  restore();
  tcflush(STDIN_FILENO, TCIFLUSH);
  delscreen(screen_);
}

void CursesTerminal::Impl::restore() {
  if (!active_) return;
  signals_.setActive(false);
  endwin();
  if (const char* reset = capability("Se"); reset != nullptr && cursorStyle_ != nullptr) {
    putp(reset);
    std::fflush(stdout);
  }
  active_ = false;
}

// After restore(), curses takes the terminal over again with its next update.
void CursesTerminal::Impl::resume() {
  if (active_) return;
  active_ = true;
  signals_.setActive(true);
  fullRedraw_ = true;
  shownCursorVisibility_ = -1;
  shownShape_ = CursorShape::Hidden;
}

CursesTerminal::CursesTerminal() {
  if (liveTerminal != nullptr) throw std::logic_error("only one terminal may be in use at a time");
  impl_ = std::make_unique<Impl>();
  liveTerminal = this;
}

CursesTerminal::~CursesTerminal() {
  impl_.reset();
  liveTerminal = nullptr;
}

void CursesTerminal::present(const Screen& screen, Cursor cursor) {
  impl_->present(screen, cursor);
}

std::optional<Event> CursesTerminal::pollEvent(int timeoutMs) {
  return impl_->pollEvent(timeoutMs);
}

Event CursesTerminal::waitEvent() {
  return impl_->waitEvent();
}

void CursesTerminal::beep() {
  ::beep();
}

bool CursesTerminal::showsUtf8() const {
  return startedInUtf8;
}

int CursesTerminal::rowsBelow() const {
  return impl_->rowsBelow();
}

void CursesTerminal::restore() {
  impl_->restore();
}

bool CursesTerminal::hasColours() {
  if (liveTerminal != nullptr) return has_colors();
  // Without a screen in use, ask the terminal description directly.
  TERMINAL* previous = cur_term;
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const bool colours = tigetnum("colors") >= 8;
  del_curterm(cur_term);
  set_curterm(previous);
  return colours;
}

}  // namespace reelbase::platform
