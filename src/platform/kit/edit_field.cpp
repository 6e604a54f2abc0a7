#include "platform/kit/edit_field.h"

#include <algorithm>
#include <utility>

#include "platform/base/text.h"

namespace reelbase::kit::detail {

using platform::Key;

Colours fieldColours(const Window& window, const Field& field) {
  if (field.colours.fg == 0 && field.colours.bg == 0) return window.spec.frame;
  return field.colours;
}

void drawField(platform::Screen& screen, const Window& window, const Field& field,
               std::size_t offset) {
  Colours colours = fieldColours(window, field);
  std::u32string_view text = field.text;
  std::u32string shown = platform::fixedWidth(text.substr(std::min(offset, text.size())),
                                              static_cast<std::size_t>(field.visibleWidth));
  screen.write(window.absoluteRow(field.row), window.absoluteColumn(field.column), shown,
               colours.fg, colours.bg);
}

FieldEditor::FieldEditor(Field& field) : field_(field), position_(field.text.size()) {
  keepCursorVisible();
}

bool FieldEditor::apply(const platform::Event& event) {
  std::u32string& text = field_.text;
  switch (event.key) {
    case Key::Left:
      position_ = platform::groupStart(text, position_);
      break;
    case Key::Right:
      position_ = platform::groupEnd(text, position_);
      break;
    case Key::Home:
      position_ = 0;
      break;
    case Key::End:
      position_ = text.size();
      break;
    case Key::Delete:
      text.erase(position_, platform::groupEnd(text, position_) - position_);
      break;
    case Key::Backspace: {
      std::size_t start = platform::groupStart(text, position_);
      text.erase(start, position_ - start);
      position_ = start;
      break;
    }
    case Key::CtrlEnd:
      text.erase(position_);
      break;
    case Key::Insert:
      overwrite_ = !overwrite_;
      break;
    case Key::Character:
      if (!type(event.ch)) return false;
      break;
    default:
      return true;
  }
  keepCursorVisible();
  return true;
}

// A combining mark joins the character before the cursor; in overwrite mode another character
// replaces the one under the cursor. The text is composed again afterwards, and refused when it
// would grow past the field's maximum length.
bool FieldEditor::type(char32_t ch) {
  const std::u32string& text = field_.text;
  if (!platform::isTypeable(ch)) return false;
  bool joins = platform::charWidth(ch) == 0;
  if (joins && position_ == 0) return false;
  std::size_t replaced = 0;
  if (overwrite_ && !joins) replaced = platform::groupEnd(text, position_) - position_;
  std::u32string before = text.substr(0, position_) + ch;
  std::u32string after = text.substr(position_ + replaced);
  std::u32string edited = platform::composed(before + after);
  auto maxLength = static_cast<std::size_t>(std::max(field_.maxLength, 0));
  std::size_t width = platform::cellWidth(edited);
  if (width > maxLength && width > platform::cellWidth(text)) return false;
  // The cursor goes after the typed character, which composing may have merged.
  std::size_t position = std::min(platform::composed(before).size(), edited.size());
  while (position < edited.size() && platform::charWidth(edited[position]) == 0) ++position;
  field_.text = std::move(edited);
  position_ = position;
  return true;
}

std::size_t FieldEditor::cells(std::size_t from, std::size_t to) const {
  return platform::cellWidth(std::u32string_view(field_.text).substr(from, to - from));
}

// The cursor and the character under it stay inside the visible cells; a scrolled text keeps
// the field filled as far as it goes, so deleting at the end brings hidden characters back.
void FieldEditor::keepCursorVisible() {
  const std::u32string& text = field_.text;
  auto visible = static_cast<std::size_t>(std::max(field_.visibleWidth, 1));
  std::size_t fullView = 0;
  while (fullView < text.size() && cells(fullView, text.size()) + 1 > visible)
    fullView = platform::groupEnd(text, fullView);
  offset_ = std::min(offset_, fullView);
  if (position_ < offset_) offset_ = position_;
  std::size_t under = position_ < text.size() ? platform::charWidth(text[position_]) : 1;
  while (offset_ < position_ && cells(offset_, position_) + under > visible)
    offset_ = platform::groupEnd(text, offset_);
}

platform::Cursor FieldEditor::cursor(const Window& window) const {
  int cell = field_.column + static_cast<int>(cells(offset_, position_));
  return platform::Cursor{
      window.absoluteRow(field_.row), window.absoluteColumn(cell),
      overwrite_ ? platform::CursorShape::Block : platform::CursorShape::Underline};
}

}  // namespace reelbase::kit::detail
