#include "platform/kit/edit_field.h"

#include <algorithm>
#include <array>
#include <utility>

namespace reelbase::kit::detail {

namespace {

using platform::Key;

// Code points above U+00FF that do not take exactly one cell, or are no printable characters:
// combining marks, zero-width and format characters, surrogates, private use, non-characters
// and the wide East Asian and emoji blocks.
constexpr std::array<std::pair<char32_t, char32_t>, 31> NotOneCell{{
    {0x0300, 0x036F},    {0x0483, 0x0489}, {0x0591, 0x05C7}, {0x0610, 0x061A},   {0x064B, 0x065F},
    {0x0E31, 0x0E3A},    {0x1100, 0x115F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x200B, 0x200F},
    {0x2028, 0x202E},    {0x2060, 0x206F}, {0x20D0, 0x20FF}, {0x2E80, 0x303E},   {0x3041, 0x33FF},
    {0x3400, 0x4DBF},    {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xD800, 0xF8FF},
    {0xF900, 0xFAFF},    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFE30, 0xFE4F},   {0xFEFF, 0xFEFF},
    {0xFF00, 0xFF60},    {0xFFE0, 0xFFE6}, {0xFFF0, 0xFFFF}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
    {0x20000, 0x10FFFF},
}};

}  // namespace

bool isOneCellPrintable(char32_t ch) {
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return false;
  if (ch <= 0xFF) return true;
  return std::none_of(NotOneCell.begin(), NotOneCell.end(),
                      [ch](const auto& range) { return ch >= range.first && ch <= range.second; });
}

Colours fieldColours(const Window& window, const Field& field) {
  if (field.colours.fg == 0 && field.colours.bg == 0) return window.spec.frame;
  return field.colours;
}

void drawField(platform::Screen& screen, const Window& window, const Field& field,
               std::size_t offset) {
  Colours colours = fieldColours(window, field);
  int row = window.absoluteRow(field.row);
  for (int cell = 0; cell < field.visibleWidth; ++cell) {
    std::size_t index = offset + static_cast<std::size_t>(cell);
    char32_t ch = index < field.text.size() ? field.text[index] : U' ';
    put(screen, row, window.absoluteColumn(field.column + cell), ch, colours.fg, colours.bg);
  }
}

FieldEditor::FieldEditor(Field& field) : field_(field), position_(field.text.size()) {
  keepCursorVisible();
}

bool FieldEditor::apply(const platform::Event& event) {
  std::u32string& text = field_.text;
  switch (event.key) {
    case Key::Left:
      if (position_ > 0) --position_;
      break;
    case Key::Right:
      if (position_ < text.size()) ++position_;
      break;
    case Key::Home:
      position_ = 0;
      break;
    case Key::End:
      position_ = text.size();
      break;
    case Key::Delete:
      if (position_ < text.size()) text.erase(position_, 1);
      break;
    case Key::Backspace:
      if (position_ > 0) text.erase(--position_, 1);
      break;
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

bool FieldEditor::type(char32_t ch) {
  std::u32string& text = field_.text;
  auto maxLength = static_cast<std::size_t>(std::max(field_.maxLength, 0));
  if (!isOneCellPrintable(ch)) return false;
  if (overwrite_ && position_ < text.size()) {
    text[position_++] = ch;
    return true;
  }
  if (text.size() >= maxLength) return false;
  text.insert(position_++, 1, ch);
  return true;
}

// The cursor stays inside the visible cells; a scrolled text keeps the field filled as far
// as it goes, so deleting at the end brings hidden characters back into view.
void FieldEditor::keepCursorVisible() {
  auto visible = static_cast<std::size_t>(std::max(field_.visibleWidth, 1));
  std::size_t fullView = field_.text.size() + 1 > visible ? field_.text.size() + 1 - visible : 0;
  offset_ = std::min(offset_, fullView);
  if (position_ < offset_) offset_ = position_;
  if (position_ >= offset_ + visible) offset_ = position_ + 1 - visible;
}

platform::Cursor FieldEditor::cursor(const Window& window) const {
  int cell = field_.column + static_cast<int>(position_ - offset_);
  return platform::Cursor{
      window.absoluteRow(field_.row), window.absoluteColumn(cell),
      overwrite_ ? platform::CursorShape::Block : platform::CursorShape::Underline};
}

}  // namespace reelbase::kit::detail
