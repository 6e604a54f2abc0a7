#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/context.h"
#include "platform/device/clock.h"
#include "platform/terminal/scripted_terminal.h"
#include "shell/program.h"
#include "support/temp_dir.h"

namespace reelbase::testing {

// Runs the whole program in-process on a scripted terminal, in a fresh temporary directory,
// with a fixed clock (2026-12-12). Push the script, run, then look at the screens and files.
class ProgramHarness {
 public:
  ProgramHarness();
  ~ProgramHarness();

  TempDir dir;
  platform::ScriptedTerminal terminal;
  platform::FixedClock clock{platform::Date{2026, 12, 12}};
  Environment environment;

  // Writes REELBASE.CFG and REELBASE.NAM and creates an empty REELBASE.DB with its tables and
  // indexes, so that the program starts straight into the menu.
  void installFiles(int colour = 1, std::string_view name = "TEST LIBRARY");

  // Script helpers.
  void press(platform::Event event) { terminal.push(event); }
  void press(platform::Key key) { terminal.push(platform::Event::of(key)); }
  void type(std::string_view text) { terminal.type(text); }
  // Key presses that close the start-up version message.
  void acceptVersionMessage() { press(platform::Key::Enter); }

  // The context, created on first use with the environment as it stands then.
  Context& context();
  // Runs the program until the script runs out or the program ends.
  shell::RunResult run(bool displayHasColours = true);

  // The program's screen buffer as it stands (what the terminal shows at the next wait).
  const platform::Screen& screen() const {
    return context_ ? context_->kit.screen() : terminal.screen();
  }
  std::string row(int r) const { return screen().rowText(r); }
  // The text of `count` cells of the screen from (row, column) on.
  std::string cells(int row, int column, int count) const;
  // The screen as text, ready to paste into a test.
  std::string dump() const;
  // True when some screen shown at a wait for input contained `text`.
  bool shown(std::string_view text) const;

 private:
  std::unique_ptr<Context> context_;
};

// A screen as text with row numbers, for failure messages.
std::string numberedScreen(const platform::Screen& screen);

}  // namespace reelbase::testing
