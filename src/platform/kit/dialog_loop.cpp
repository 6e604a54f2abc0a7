/*
 * Runs the current window's dialog. Buttons and fields are stored per window and drawn when
 * opened, and dialogLoop waits on terminal events until one maps to a DialogEvent. A FieldEditor
 * edits the chosen field's text in place. Mouse events go to the button press tracker and the
 * field hit test, keys go to codeFor, and any key without a code goes to the editor, which may
 * beep. The clicked button or field is kept in the shared state, where clickedButton() and
 * clickedField() read it after the loop returns.
 */
#include <algorithm>
#include <array>
#include <optional>

#include "platform/base/text.h"
#include "platform/kit/edit_field.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/push_button.h"

namespace reelbase::kit {

namespace {

using platform::Key;

struct KeyCode {
  Key key;
  DialogEvent code;
  bool whileEditing;  // also reported while a field is edited
};

// These are the keys that end the loop. While a field is edited, Left, Right, Home and End are
// left to the field editor, and so are Page Up and Page Down unless the page-key variant runs.
constexpr std::array<KeyCode, 13> KeyCodes{{
    {Key::Enter, DialogEvent::Enter, true},
    {Key::Tab, DialogEvent::Tab, true},
    {Key::BackTab, DialogEvent::ShiftTab, true},
    {Key::Escape, DialogEvent::Escape, true},
    {Key::Up, DialogEvent::Up, true},
    {Key::Down, DialogEvent::Down, true},
    {Key::Left, DialogEvent::Left, false},
    {Key::Right, DialogEvent::Right, false},
    {Key::Home, DialogEvent::Home, false},
    {Key::End, DialogEvent::End, false},
    {Key::PageUp, DialogEvent::PageUp, false},
    {Key::PageDown, DialogEvent::PageDown, false},
    {Key::F6, DialogEvent::LookUp, true},
}};

bool isPageKey(const platform::Event& event) {
  return event.is(Key::PageUp) || event.is(Key::PageDown);
}

// Decides which code, if any, ends the loop. Space goes into the field's text while editing, and
// F7 is only reported in the page-key variant. Example: while editing with page keys on, Page Down
// sets reported and matches its entry; Left is no page key, so reported stays false and the editor
// gets it.
std::optional<DialogEvent> codeFor(const platform::Event& event, bool editing,
                                   bool pageKeysWhileEditing) {
  if (event.isChar(U' ')) {
    return editing ? std::nullopt : std::optional<DialogEvent>(DialogEvent::Space);
  }
  if (event.is(Key::F7)) {
    return pageKeysWhileEditing ? std::optional<DialogEvent>(DialogEvent::LoanKey) : std::nullopt;
  }
  bool reported = !editing || (pageKeysWhileEditing && isPageKey(event));
  for (const auto& entry : KeyCodes) {
    if (event.is(entry.key) && (entry.whileEditing || reported)) return entry.code;
  }
  return std::nullopt;
}

// Hit test on the field's visible cells in screen coordinates. It returns 0 when no field is hit,
// which is the value the loop checks for.
int fieldAt(const detail::Window& window, int row, int column) {
  for (const auto& [handle, field] : window.fields) {
    int left = window.absoluteColumn(field.column);
    if (row == window.absoluteRow(field.row) && column >= left &&
        column < left + field.visibleWidth) {
      return handle;
    }
  }
  return 0;
}

}  // namespace

void Kit::openButton(int handle, std::string_view text, int row, int column, ButtonLook look) {
  auto& window = state_->current();
  auto& button = window.buttons[handle];
  button = detail::Button{platform::decodeUtf8(text), row, column, look};
  detail::drawButton(state_->screen, window, button);
}

void Kit::setButtonLook(int handle, ButtonLook look) {
  auto& window = state_->current();
  auto found = window.buttons.find(handle);
  if (found == window.buttons.end()) return;
  found->second.look = look;
  detail::drawButton(state_->screen, window, found->second);
}

void Kit::openField(int handle, std::string_view text, int row, int column, Colours colours,
                    int visibleWidth, int maxLength) {
  auto& window = state_->current();
  auto& field = window.fields[handle];
  // Widths below 1 become 1, and negative maximum lengths become 0.
  field = detail::Field{platform::decodeUtf8(text), row, column, colours, std::max(visibleWidth, 1),
                        std::max(maxLength, 0)};
  // A field never holds more than its maximum length in cells, not even from its first text.
  field.text = platform::cutToCells(field.text, static_cast<std::size_t>(field.maxLength));
  detail::drawField(state_->screen, window, field);
}

std::string Kit::fieldText(int handle) const {
  const auto& fields = state_->current().fields;
  auto found = fields.find(handle);
  return found == fields.end() ? std::string() : platform::encodeUtf8(found->second.text);
}

DialogEvent Kit::runDialog(int button, int field) {
  return dialogLoop(button, field, false);
}

DialogEvent Kit::runDialogWithPageKeys(int button, int field) {
  return dialogLoop(button, field, true);
}

DialogEvent Kit::dialogLoop(int button, int field, bool pageKeysWhileEditing) {
  auto& window = state_->current();
  auto& screen = state_->screen;
  auto edited = window.fields.find(field);
  // A handle not in the window's fields, such as 0, means nothing is edited, and the cursor goes
  // to the button instead.
  detail::Field* editedField = edited == window.fields.end() ? nullptr : &edited->second;
  std::optional<detail::FieldEditor> editor;
  if (editedField != nullptr) editor.emplace(*editedField);
  detail::ButtonPress press;

  // Ends the edit: the field shows its text from the start again.
  auto finish = [&](DialogEvent code) {
    press.cancel(screen, window);
    if (editedField != nullptr) detail::drawField(screen, window, *editedField);
    return code;
  };

  for (;;) {
    if (editor) detail::drawField(screen, window, *editedField, editor->offset());
    auto event = waitEvent(editor ? editor->cursor(window) : detail::buttonCursor(window, button));
    if (event.isMouse()) {
      if (auto clicked = press.follow(event, screen, window)) {
        state_->clickedButton = *clicked;
        return finish(DialogEvent::ButtonClicked);
      }
      // Only a press can hit a field; any other mouse event that no button takes is dropped.
      int clickedField = event.is(Key::MousePress) ? fieldAt(window, event.row, event.column) : 0;
      if (clickedField != 0) {
        state_->clickedField = clickedField;
        return finish(DialogEvent::FieldClicked);
      }
      continue;
    }
    if (auto code = codeFor(event, editor.has_value(), pageKeysWhileEditing)) {
      return finish(*code);
    }
    // Keys without a code go to the editor; with no edited field they are ignored.
    if (editor && !editor->apply(event)) beep();
  }
}

int Kit::clickedButton() const {
  return state_->clickedButton;
}
int Kit::clickedField() const {
  return state_->clickedField;
}

}  // namespace reelbase::kit
