/*
 * Checks that describe() and operator<< print events the same way, and which event fields take
 * part in comparison.
 */
#include "platform/terminal/event.h"

#include <gtest/gtest.h>

#include <sstream>

namespace reelbase::platform {
namespace {

TEST(Event, PrintsReadably) {
  // A text event with character 0 prints as Ctrl-@, and an Alt letter always prints in upper case.
  const std::pair<Event, const char*> cases[] = {
      {Event::text(U'a'), "'a'"},
      {Event::text(U'é'), "'é'"},
      {Event::ctrl('X'), "Ctrl-X"},
      {Event::text(0), "Ctrl-@"},
      {Event::alt('m'), "Alt+M"},
      {Event::of(Key::F1), "F1"},
      {Event::of(Key::F10), "F10"},
      {Event::of(Key::BackTab), "BackTab"},
      {Event::of(Key::CtrlEnd), "CtrlEnd"},
      {Event::of(Key::Escape), "Escape"},
      {Event::press(3, 10), "MousePress(3,10)"},
      {Event::release(25, 80), "MouseRelease(25,80)"},
      {Event{}, "None"},
  };
  for (const auto& [event, text] : cases) {
    EXPECT_EQ(describe(event), text);
    std::ostringstream out;
    out << event;
    EXPECT_EQ(out.str(), text);
  }
}

TEST(Event, ComparesByAllFields) {
  // Alt events compare equal whatever the case of their letter.
  EXPECT_EQ(Event::alt('m'), Event::alt('M'));
  EXPECT_NE(Event::press(3, 10), Event::release(3, 10));
  // The two numbers of a mouse event are not interchangeable.
  EXPECT_NE(Event::press(3, 10), Event::press(10, 3));
  EXPECT_NE(Event::text(U'x'), Event::ctrl('X'));
}

}  // namespace
}  // namespace reelbase::platform
