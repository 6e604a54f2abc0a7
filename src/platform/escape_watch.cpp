#include "platform/escape_watch.h"

namespace reelbase::platform {

bool EscapeWatch::cancelRequested(int waitMs) {
  for (auto event = terminal_.pollEvent(waitMs); event; event = terminal_.pollEvent(0)) {
    if (event->is(Key::Escape)) return true;
  }
  return false;
}

}  // namespace reelbase::platform
