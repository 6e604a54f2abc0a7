#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/terminal/terminal.h"

namespace reelbase::platform {

// A terminal for tests: it feeds a script of events and records the screen shown at each wait
// for input. When the script has run out, waitEvent() throws ScriptEnded.
class ScriptedTerminal : public Terminal {
 public:
  ScriptedTerminal() = default;
  ScriptedTerminal(std::initializer_list<Event> events) { push(events); }

  void push(Event event) { steps_.push_back(Step{event, {}, false}); }
  // An event that arrives while the program is busy: pollEvent() takes it (waitEvent() too).
  void pushDuringWork(Event event) { steps_.push_back(Step{event, {}, true}); }
  void push(std::initializer_list<Event> events) {
    for (const auto& event : events) push(event);
  }
  // Runs `action` when the program next waits for input, before the next event is read
  // (a test changes files between two key presses this way).
  void pushAction(std::function<void()> action) {
    steps_.push_back(Step{{}, std::move(action), false});
  }
  // Each character of a UTF-8 text as a Character event.
  void type(std::string_view text);

  void present(const Screen& screen, Cursor cursor) override;
  Event waitEvent() override;
  std::optional<Event> pollEvent(int timeoutMs) override;
  void beep() override { ++beeps_; }
  int rowsBelow() const override { return rowsBelow_; }
  // A taller terminal: `rows` rows below the 80 x 25 screen.
  void setRowsBelow(int rows) { rowsBelow_ = rows; }
  bool showsUtf8() const override { return utf8_; }
  void setShowsUtf8(bool utf8) { utf8_ = utf8; }

  const Screen& screen() const { return screen_; }  // as last presented
  Cursor cursor() const { return cursor_; }
  // The screen shown at each wait for input, in order.
  const std::vector<Screen>& waits() const { return waits_; }
  int beeps() const { return beeps_; }
  int polls() const { return polls_; }  // how often work looked for input
  std::size_t pending() const { return steps_.size(); }

 private:
  struct Step {
    Event event;
    std::function<void()> action;
    bool duringWork;
  };

  std::deque<Step> steps_;
  Screen screen_;
  Cursor cursor_;
  std::vector<Screen> waits_;
  int beeps_ = 0;
  int polls_ = 0;
  int rowsBelow_ = 0;
  bool utf8_ = true;
};

}  // namespace reelbase::platform
