#pragma once

#include <string>
#include <string_view>

#include "platform/base/runtime_error.h"

namespace reelbase::platform {

// What the user can do about a failure where the way to do it is the program's to name: the
// screen names its menu, the command line words it its own way.
enum class PrintRemedy {
  None,
  ChooseDefaultQueue,  // CUPS has no default: choose a queue, or make one CUPS's default
  ChooseAnotherQueue,  // the chosen queue is gone
};

// A printer that failed, with what went wrong and what the user can do about it. `advice` is
// the message box text: lines separated by "|", each short enough for the program's usual box.
class PrintFailure : public RuntimeError {
 public:
  PrintFailure(int code, std::string subject, std::string advice,
               PrintRemedy remedy = PrintRemedy::None);
  const std::string& advice() const { return cause(); }
  PrintRemedy remedy() const { return remedy_; }

 private:
  PrintRemedy remedy_;
};

// The user stopped the printing with Escape; the job is cancelled and nothing is left running.
class PrintCancelled : public PrintFailure {
 public:
  explicit PrintCancelled(std::string subject);
};

// `text` broken into lines of at most `width` characters at blanks, joined by "|" (a "|" in the
// text starts a new line); at most `maxLines` lines (the rest is dropped, the last line ending
// in "...").
std::string boxLines(std::string_view text, std::size_t width = 56, std::size_t maxLines = 4);

}  // namespace reelbase::platform
