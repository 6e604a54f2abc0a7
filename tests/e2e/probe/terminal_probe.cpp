// Draws a known screen through CursesTerminal and shows each event it reads, for the
// end-to-end tests. Keys with a meaning of their own:
//   q  quit               u/k/h  underline, block or hidden cursor at row 5, column 1
//   b  busy for a while (not waiting for input), then back
//   e  give the terminal back, write an error report to standard error and exit with 3
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/base/text.h"
#include "platform/curses/curses_terminal.h"

using namespace reelbase::platform;

namespace {

constexpr int EventRow = 5;
constexpr int StateRow = 6;

const char* yesNo(bool value) {
  return value ? "yes" : "no";
}

void drawFixedParts(Screen& screen, bool coloursBeforeStart) {
  screen.clear(colour::White, colour::Black);
  screen.write(1, 1, fixedWidth(" Reelbase terminal probe", Screen::Columns), colour::Black,
               colour::White);
  screen.write(2, 1,
               "pid " + std::to_string(getpid()) + "  colours " +
                   yesNo(CursesTerminal::hasColours()) + "  before start " +
                   yesNo(coloursBeforeStart),
               colour::White, colour::Black);
  screen.write(3, 1, "Glyphs ┌─┐│└┘ ╔═╗║╚╝ ░ » é", colour::LightCyan, colour::Blue);
  screen.write(4, 1, "BRIGHT", colour::Yellow, colour::Blue);
  screen.write(4, 8, "plain", colour::Red, colour::Black);
  screen.write(25, 1, "<", colour::White, colour::Black);
  screen.write(25, 35, "bottom row", colour::White, colour::Black);
  screen.write(25, 80, ">", colour::White, colour::Black);
}

void showLine(Screen& screen, int row, const std::string& text) {
  screen.write(row, 1, fixedWidth(text, Screen::Columns), colour::White, colour::Black);
}

void beBusy(CursesTerminal& terminal, Screen& screen, Cursor cursor) {
  showLine(screen, StateRow, "busy");
  terminal.present(screen, cursor);
  std::this_thread::sleep_for(std::chrono::seconds(20));
  showLine(screen, StateRow, "idle");
}

int run() {
  const bool coloursBeforeStart = CursesTerminal::hasColours();
  CursesTerminal terminal;
  Screen screen;
  drawFixedParts(screen, coloursBeforeStart);
  showLine(screen, StateRow, "idle");
  Cursor cursor{EventRow, 1, CursorShape::Hidden};
  terminal.present(screen, cursor);
  for (int count = 1;; ++count) {
    const Event event = terminal.waitEvent();
    showLine(screen, EventRow, "event " + std::to_string(count) + ": " + describe(event));
    if (event.isChar(U'q')) return 0;
    if (event.isChar(U'u')) cursor.shape = CursorShape::Underline;
    if (event.isChar(U'k')) cursor.shape = CursorShape::Block;
    if (event.isChar(U'h')) cursor.shape = CursorShape::Hidden;
    if (event.isChar(U'b')) beBusy(terminal, screen, cursor);
    if (event.isChar(U'e')) {
      terminal.restore();
      std::cerr << "probe error report: something failed\n";
      return 3;
    }
    terminal.present(screen, cursor);
  }
}

}  // namespace

int main() {
  try {
    return run();
  } catch (const std::exception& error) {
    std::cerr << "terminal_probe: " << error.what() << '\n';
    return 1;
  }
}
