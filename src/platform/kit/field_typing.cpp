/*
 * Lets a caller feed keys to one field's FieldEditor directly instead of through the dialog loop.
 * The State holds references into the current window's field table, so that window and field must
 * stay in place while the object lives. A handle not in the current window throws logic_error at
 * construction.
 */
#include "platform/kit/field_typing.h"

#include <stdexcept>

#include "platform/base/text.h"
#include "platform/kit/edit_field.h"
#include "platform/kit/kit_state.h"

namespace reelbase::kit {

struct FieldTyping::State {
  State(Kit& kit, detail::Window& window, detail::Field& field)
      : kit(kit), window(window), field(field), editor(field) {}

  Kit& kit;
  detail::Window& window;
  detail::Field& field;
  detail::FieldEditor editor;
};

namespace {

detail::Field& fieldOf(detail::Window& window, int handle) {
  auto found = window.fields.find(handle);
  if (found == window.fields.end()) {
    throw std::logic_error("no field " + std::to_string(handle) + " in the current window");
  }
  return found->second;
}

}  // namespace

FieldTyping::FieldTyping(Kit& kit, int handle) {
  auto& window = kit.state_->current();
  state_ = std::make_unique<State>(kit, window, fieldOf(window, handle));
  detail::drawField(kit.screen(), window, state_->field, state_->editor.offset());
}

FieldTyping::~FieldTyping() = default;

// The field is redrawn after every key, refused or not, so any scroll from the editor shows at
// once.
void FieldTyping::apply(const platform::Event& event) {
  if (!state_->editor.apply(event)) state_->kit.beep();
  detail::drawField(state_->kit.screen(), state_->window, state_->field, state_->editor.offset());
}

std::string FieldTyping::text() const {
  return platform::encodeUtf8(state_->field.text);
}

platform::Cursor FieldTyping::cursor() const {
  return state_->editor.cursor(state_->window);
}

}  // namespace reelbase::kit
