#pragma once

#include <string>
#include <string_view>

#include "platform/base/runtime_error.h"

namespace reelbase::platform {

// A printer that failed, with what the user can do about it. `advice` is the message box text:
// lines separated by "|", each short enough for the program's usual box.
class PrintFailure : public RuntimeError {
 public:
  PrintFailure(int code, std::string subject, std::string advice);
  const std::string& advice() const { return cause(); }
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
