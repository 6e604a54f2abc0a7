#include "platform/terminal/scripted_terminal.h"

#include "platform/base/text.h"

namespace reelbase::platform {

void ScriptedTerminal::type(std::string_view text) {
  for (char32_t ch : decodeUtf8(text)) events_.push_back(Event::text(ch));
}

void ScriptedTerminal::present(const Screen& screen, Cursor cursor) {
  screen_ = screen;
  cursor_ = cursor;
}

Event ScriptedTerminal::waitEvent() {
  waits_.push_back(screen_);
  if (events_.empty()) throw ScriptEnded{};
  Event next = events_.front();
  events_.pop_front();
  return next;
}

}  // namespace reelbase::platform
