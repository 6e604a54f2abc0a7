#include "platform/terminal/scripted_terminal.h"

#include <gtest/gtest.h>

namespace reelbase::platform {
namespace {

// Work that looks for input takes only the keys pushed as arriving during work; the keys a test
// meant for the next dialog stay for waitEvent().
TEST(ScriptedTerminalPoll, TakesOnlyEventsPushedDuringWork) {
  ScriptedTerminal terminal;
  terminal.pushDuringWork(Event::of(Key::Escape));
  terminal.push(Event::of(Key::Enter));

  EXPECT_EQ(terminal.pollEvent(0), Event::of(Key::Escape));
  EXPECT_EQ(terminal.pollEvent(0), std::nullopt);
  EXPECT_EQ(terminal.waitEvent(), Event::of(Key::Enter));
  EXPECT_EQ(terminal.pollEvent(0), std::nullopt);  // an empty script is no end while working
  EXPECT_EQ(terminal.polls(), 3);
  EXPECT_THROW(terminal.waitEvent(), ScriptEnded);
}

}  // namespace
}  // namespace reelbase::platform
