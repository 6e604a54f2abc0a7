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

  void push(Event event) { steps_.push_back(Step{event, {}}); }
  void push(std::initializer_list<Event> events) {
    for (const auto& event : events) push(event);
  }
  // Runs `action` when the program next waits for input, before the next event is read
  // (a test changes files between two key presses this way).
  void pushAction(std::function<void()> action) { steps_.push_back(Step{{}, std::move(action)}); }
  // Each character of a UTF-8 text as a Character event.
  void type(std::string_view text);

  void present(const Screen& screen, Cursor cursor) override;
  Event waitEvent() override;
  void beep() override { ++beeps_; }

  const Screen& screen() const { return screen_; }  // as last presented
  Cursor cursor() const { return cursor_; }
  // The screen shown at each wait for input, in order.
  const std::vector<Screen>& waits() const { return waits_; }
  int beeps() const { return beeps_; }
  std::size_t pending() const { return steps_.size(); }

 private:
  struct Step {
    Event event;
    std::function<void()> action;
  };
  std::deque<Step> steps_;
  Screen screen_;
  Cursor cursor_;
  std::vector<Screen> waits_;
  int beeps_ = 0;
};

}  // namespace reelbase::platform
