#include "platform/curses/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/curses/colour_map.h"
#include "platform/curses/curses_api.h"
#include "platform/curses/key_decoder.h"
#include "platform/curses/terminal_signals.h"

namespace reelbase::platform {
namespace {

constexpr int EscapeDelayMs = 25;
// Wake-ups that report input yet yield none: after this many in a row the input is broken
// (a terminal that is gone), and waiting on would spin.
constexpr int EmptyWakeLimit = 100;

CursesTerminal* liveTerminal = nullptr;  // curses itself allows one terminal per process

// The program's text is UTF-8; curses needs a UTF-8 character type to draw it. Only the
// character type is taken from the environment so that number formatting stays unchanged.
void useUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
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

wchar_t printable(char32_t ch) {
  const auto wide = static_cast<wchar_t>(ch);
  return wcwidth(wide) == 1 ? wide : L'?';
}

}  // namespace

class CursesTerminal::Impl {
 public:
  Impl();
  ~Impl();

  void present(const Screen& screen, Cursor cursor);
  Event waitEvent();
  void restore();

 private:
  bool fits() const { return LINES >= Screen::Rows && COLS >= Screen::Columns; }
  void resume();
  void show();
  void drawChangedCells();
  void drawCell(int row, int column, const Cell& cell);
  void placeCursor();
  void shapeCursor();
  void showSizeNotice();
  void handleSignals();
  void handleResize();
  bool readInput();
  void feedMouse();
  void accept(const std::vector<Event>& events);
  void sleepUntilInput();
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

  KeyDecoder decoder_;
  std::deque<Event> events_;
  bool inputSignalled_ = false;
  int emptyWakes_ = 0;
};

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
  const bool mouse = mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED, nullptr) != 0;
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
}

CursesTerminal::Impl::~Impl() {
  restore();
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

void CursesTerminal::Impl::present(const Screen& screen, Cursor cursor) {
  current_ = screen;
  cursor_ = cursor;
  resume();
  handleSignals();
  show();
}

void CursesTerminal::Impl::show() {
  if (!fits()) {
    showSizeNotice();
    return;
  }
  if (fullRedraw_) werase(stdscr);
  drawChangedCells();
  placeCursor();
  wrefresh(stdscr);
  shapeCursor();
}

void CursesTerminal::Impl::drawChangedCells() {
  for (int row = 1; row <= Screen::Rows; ++row) {
    for (int column = 1; column <= Screen::Columns; ++column) {
      const Cell& cell = current_.at(row, column);
      if (fullRedraw_ || cell != shown_.at(row, column)) drawCell(row, column, cell);
    }
  }
  shown_ = current_;
  fullRedraw_ = false;
}

void CursesTerminal::Impl::drawCell(int row, int column, const Cell& cell) {
  const CursesColour foreground = foregroundColour(cell.fg & 15, colours_ ? COLORS : 8);
  int pair = 0;
  if (colours_) {
    const int background = backgroundColour(cell.bg);
    const ColourPairs::Lookup lookup = pairs_.find(foreground.colour, background);
    if (lookup.isNew)
      init_pair(static_cast<short>(lookup.pair), static_cast<short>(foreground.colour),
                static_cast<short>(background));
    pair = lookup.pair;
  }
  const wchar_t text[] = {printable(cell.ch), L'\0'};
  cchar_t styled;
  setcchar(&styled, text, foreground.bold ? A_BOLD : A_NORMAL, static_cast<short>(pair), nullptr);
  // Writing the last cell of the window reports an error though the cell is written.
  mvwadd_wch(stdscr, row - 1, column - 1, &styled);
}

void CursesTerminal::Impl::placeCursor() {
  const bool visible = cursor_.shape != CursorShape::Hidden;
  if (visible) wmove(stdscr, cursor_.row - 1, cursor_.column - 1);
  int visibility = visible ? 1 : 0;
  if (visible && cursorStyle_ == nullptr && cursor_.shape == CursorShape::Block) visibility = 2;
  if (visibility != shownCursorVisibility_) {
    curs_set(visibility);
    shownCursorVisibility_ = visibility;
  }
}

// The shape goes out after curses' own output (putp writes through standard output, curses
// through its own buffer): blinking underline for insert, blinking block for overwrite.
void CursesTerminal::Impl::shapeCursor() {
  if (cursor_.shape == CursorShape::Hidden || cursorStyle_ == nullptr) return;
  if (cursor_.shape == shownShape_) return;
  putp(tiparm(cursorStyle_, cursor_.shape == CursorShape::Underline ? 3 : 1));
  std::fflush(stdout);
  shownShape_ = cursor_.shape;
}

void CursesTerminal::Impl::showSizeNotice() {
  const std::string notice = "Reelbase needs a terminal of 80 columns and 25 rows (this one has " +
                             std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
  werase(stdscr);
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), COLS);
  curs_set(0);
  shownCursorVisibility_ = 0;
  wrefresh(stdscr);
  fullRedraw_ = true;
}

void CursesTerminal::Impl::handleSignals() {
  const TerminalSignals::Pending pending = signals_.takePending();
  if (pending.terminating != 0) end(pending.terminating);
  if (pending.resized) handleResize();
}

void CursesTerminal::Impl::handleResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row == lines_ && size.ws_col == columns_) return;
  lines_ = size.ws_row;
  columns_ = size.ws_col;
  resizeterm(lines_, columns_);
  // The terminal may have reflowed its contents: paint every cell again.
  clearok(curscr, TRUE);
  fullRedraw_ = true;
  show();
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
  if (mouse.bstate & BUTTON1_PRESSED)
    accept(decoder_.feed(RawInput::mouse(true, mouse.y, mouse.x)));
  if (mouse.bstate & BUTTON1_RELEASED)
    accept(decoder_.feed(RawInput::mouse(false, mouse.y, mouse.x)));
}

// While the terminal is too small the program cannot be seen, so input is refused.
void CursesTerminal::Impl::accept(const std::vector<Event>& events) {
  for (const Event& event : events) {
    if (fits()) {
      events_.push_back(event);
    } else if (!event.isMouse()) {
      ::beep();
    }
  }
}

// Blocks without a time-out until the terminal or a signal has something.
void CursesTerminal::Impl::sleepUntilInput() {
  if (inputSignalled_ && ++emptyWakes_ >= EmptyWakeLimit) end(SIGHUP);
  pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}};
  signals_.setWaiting(true);
  const int ready = poll(watched, 2, -1);
  signals_.setWaiting(false);
  if (ready <= 0) return;
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) end(SIGHUP);
  inputSignalled_ = (watched[0].revents & POLLIN) != 0;
}

void CursesTerminal::Impl::end(int signal) {
  restore();
  _exit(128 + signal);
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

Event CursesTerminal::waitEvent() {
  return impl_->waitEvent();
}

void CursesTerminal::beep() {
  ::beep();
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
