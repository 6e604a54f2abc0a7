#pragma once

namespace reelbase::platform {

// What a print job asks while it waits for the printer: whether the user wants it stopped.
// The screen's watch looks for Escape without blocking the screen.
class PrintWatch {
 public:
  virtual ~PrintWatch() = default;
  // Waits at most `waitMs` milliseconds for the user; true once the user has asked to cancel.
  virtual bool cancelRequested(int waitMs) = 0;
};

}  // namespace reelbase::platform
