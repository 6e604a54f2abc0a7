#include "platform/store/fixed_text.h"

#include "platform/base/text.h"

namespace reelbase::store {

namespace {

bool isAscii(std::string_view text) {
  // No early exit: the compiler turns the loop into wide operations.
  unsigned char bits = 0;
  for (char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

// The value cut to `width` cells (a wide character that would not fit whole is left out),
// together with the cells it takes.
std::pair<std::string, std::size_t> cut(std::string_view value, std::size_t width) {
  if (isAscii(value)) {
    auto kept = value.substr(0, width);
    return {std::string(kept), kept.size()};
  }
  std::size_t cells = platform::cellWidth(value);
  if (cells <= width) return {std::string(value), cells};
  std::string kept = platform::cutToCells(value, width);
  cells = platform::cellWidth(kept);
  return {std::move(kept), cells};
}

}  // namespace

std::string storedText(std::string_view value, int width) {
  return platform::trimRight(cut(value, static_cast<std::size_t>(width)).first);
}

std::string paddedText(std::string_view value, int width) {
  auto columns = static_cast<std::size_t>(width);
  if (isAscii(value)) {
    // The common case, built in one allocation: every row read goes through here.
    auto kept = value.substr(0, columns);
    std::string text(columns, ' ');
    kept.copy(text.data(), kept.size());
    return text;
  }
  auto [text, length] = cut(value, columns);
  text.append(columns - length, ' ');
  return text;
}

}  // namespace reelbase::store
