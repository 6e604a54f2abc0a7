#pragma once

#include "platform/printer/print_watch.h"
#include "platform/terminal/terminal.h"

namespace reelbase::platform {

// The screen's watch, which the printer layer knows only as a PrintWatch: looks for Escape among
// the keys typed while the printer is busy, without blocking; the other keys are dropped, so none
// of them is taken for something else later.
class EscapeWatch final : public PrintWatch {
 public:
  explicit EscapeWatch(Terminal& terminal) : terminal_(terminal) {}
  bool cancelRequested(int waitMs) override;

 private:
  Terminal& terminal_;
};

}  // namespace reelbase::platform
