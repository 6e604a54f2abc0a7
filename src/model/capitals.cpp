/*
 * Turns text into capitals. All-ASCII text takes the ASCII path. Other text is decoded and each
 * character is mapped through utf8proc, keeping only capitals of the same cell width.
 */
#include "model/capitals.h"

#include <utf8proc.h>

#include <algorithm>

#include "platform/base/text.h"

namespace reelbase::catalogue {

std::string capitals(std::string_view text) {
  bool ascii = std::all_of(text.begin(), text.end(),
                           [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
  if (ascii) return platform::upperAscii(text);
  std::u32string chars = platform::decodeUtf8(text);
  bool changed = false;
  for (char32_t& ch : chars) {
    auto upper = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(ch)));
    if (upper != ch && platform::charWidth(upper) == platform::charWidth(ch)) {
      ch = upper;
      changed = true;
    }
  }
  // Text with no change comes back as the original bytes, not re-encoded.
  return changed ? platform::encodeUtf8(chars) : std::string(text);
}

}  // namespace reelbase::catalogue
