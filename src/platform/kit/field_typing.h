#pragma once

#include <memory>
#include <string>

#include "platform/kit/kit.h"

namespace reelbase::kit {

// An edit of one field of the current window that its owner drives key by key, for a window
// that acts on every key typed (the dialog loop ends an edit only on keys with a code). It
// starts as the dialog loop's edit does: cursor after the last character, insert mode.
class FieldTyping {
 public:
  FieldTyping(Kit& kit, int handle);
  ~FieldTyping();
  FieldTyping(const FieldTyping&) = delete;
  FieldTyping& operator=(const FieldTyping&) = delete;

  // Applies an editing key (a character, Left, Right, Home, End, Delete, Backspace, Ctrl-End,
  // Insert) and shows the field; a refused key beeps. Other keys change nothing.
  void apply(const platform::Event& event);
  std::string text() const;
  // Where the terminal's cursor stands while the field is typed in.
  platform::Cursor cursor() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace reelbase::kit
