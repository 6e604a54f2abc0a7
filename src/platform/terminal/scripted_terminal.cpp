/*
 * Plays a test's script to the program: waitEvent records the presented screen, runs queued
 * actions, then hands out the next event, while pollEvent hands out only events marked as arriving
 * during work.
 */
#include "platform/terminal/scripted_terminal.h"

#include "platform/base/text.h"

namespace reelbase::platform {

void ScriptedTerminal::type(std::string_view text) {
  for (char32_t ch : decodeUtf8(text)) push(Event::text(ch));
}

void ScriptedTerminal::present(const Screen& screen, Cursor cursor) {
  screen_ = screen;
  cursor_ = cursor;
}

Event ScriptedTerminal::waitEvent() {
  waits_.push_back(screen_);
  while (!steps_.empty() && steps_.front().action) {
    auto action = std::move(steps_.front().action);
    steps_.pop_front();
    action();
  }
  // If actions were all that was left, they still run first, then the run ends.
  if (steps_.empty()) throw ScriptEnded{};
  Event next = steps_.front().event;
  steps_.pop_front();
  return next;
}

std::optional<Event> ScriptedTerminal::pollEvent(int /*timeoutMs*/) {
  ++polls_;
  if (steps_.empty() || !steps_.front().duringWork) return std::nullopt;
  Event next = steps_.front().event;
  steps_.pop_front();
  return next;
}

}  // namespace reelbase::platform
