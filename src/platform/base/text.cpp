/*
 * Converts text between UTF-8 and code points, and measures, cuts, pads, composes, checks and
 * trims it. Most functions decode to code points, do their work there and encode back. Several
 * take a shortcut for pure-ASCII input, where one byte is one character and one cell. Widths come
 * from charWidth, and the zero width of combining marks is what groupEnd and groupStart use to
 * keep a character with its marks.
 */
#include "platform/base/text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace reelbase::platform {

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte sets how many continuation bytes follow: 110xxxxx has one, 1110xxxx two and
    // 11110xxx three. A continuation byte or 0xF8 and above as a lead gives -1.
    int extra = byte < 0x80           ? 0
                : (byte >> 5) == 0x6  ? 1
                : (byte >> 4) == 0xE  ? 2
                : (byte >> 3) == 0x1E ? 3
                                      : -1;
    // A sequence cut off by the end of the text is also taken byte by byte.
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
      // A stray byte stands for itself (Latin-1), so no input is ever lost.
      out.push_back(byte);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F for one extra byte, 0x0F for two
    // and 0x07 for three.
    char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    // On a bad continuation byte only the lead is taken as Latin-1, and decoding resumes at the
    // very next byte, so that byte is read afresh.
    if (!valid) {
      out.push_back(byte);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string encodeUtf8(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t ch : text) out += encodeUtf8(ch);
  return out;
}

std::size_t textLength(std::string_view text) {
  // Every decoded unit counts, so a stray byte counts as one character.
  return decodeUtf8(text).size();
}

std::string leftChars(std::string_view text, std::size_t count) {
  auto chars = decodeUtf8(text);
  if (chars.size() > count) chars.resize(count);
  return encodeUtf8(chars);
}

namespace {

bool isAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool isCodePoint(char32_t ch) {
  return ch <= 0x10FFFF;
}

}  // namespace

int charWidth(char32_t ch) {
  // Characters below U+0100, controls included, and values past U+10FFFF take one cell without
  // asking utf8proc.
  if (ch < 0x100 || !isCodePoint(ch)) return 1;
  return utf8proc_charwidth(static_cast<utf8proc_int32_t>(ch));
}

std::size_t cellWidth(std::u32string_view text) {
  std::size_t cells = 0;
  for (char32_t ch : text) cells += static_cast<std::size_t>(charWidth(ch));
  return cells;
}

std::size_t cellWidth(std::string_view text) {
  return isAscii(text) ? text.size() : cellWidth(decodeUtf8(text));
}

std::size_t groupEnd(std::u32string_view text, std::size_t start) {
  if (start >= text.size()) return text.size();
  // Given "e", U+0301, "x", the group starting at 0 ends at 2, because the mark has width 0.
  std::size_t end = start + 1;
  while (end < text.size() && charWidth(text[end]) == 0) ++end;
  return end;
}

std::size_t groupStart(std::u32string_view text, std::size_t end) {
  if (end == 0) return 0;
  // Steps back over marks to their base character; it stops at index 0 even when that is a mark.
  std::size_t start = end - 1;
  while (start > 0 && charWidth(text[start]) == 0) --start;
  return start;
}

std::size_t fittingChars(std::u32string_view text, std::size_t cells) {
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // Only a group's first character is measured, since its marks add 0 cells. With 3 cells, "a",
    // "中", "b" uses 1, then 3, then would need 4, so 2 code points fit.
    auto width = static_cast<std::size_t>(charWidth(text[at]));
    if (used + width > cells) break;
    used += width;
    at = groupEnd(text, at);
  }
  return at;
}

std::u32string cutToCells(std::u32string_view text, std::size_t cells) {
  return std::u32string(text.substr(0, fittingChars(text, cells)));
}

std::string cutToCells(std::string_view text, std::size_t cells) {
  // In ASCII one byte is one cell, so a plain substring cut is exact, and a count past the end
  // keeps the whole text.
  if (isAscii(text)) return std::string(text.substr(0, cells));
  return encodeUtf8(cutToCells(decodeUtf8(text), cells));
}

std::u32string fixedWidth(std::u32string_view text, std::size_t width) {
  std::u32string out = cutToCells(text, width);
  // The cut text never takes more than width cells, so the subtraction cannot wrap. A wide
  // character that did not fit leaves a blank here.
  out.append(width - cellWidth(out), U' ');
  return out;
}

std::string fixedWidth(std::string_view text, std::size_t width) {
  if (isAscii(text)) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
  }
  return encodeUtf8(fixedWidth(decodeUtf8(text), width));
}

std::string composed(std::string_view text) {
  if (isAscii(text)) return std::string(text);
  // Stray bytes are read as Latin-1 characters, so utf8proc always gets valid UTF-8.
  std::string valid = encodeUtf8(decodeUtf8(text));
  // utf8proc_NFC returns a malloc'd buffer that the caller must free, and the unique_ptr frees it
  // on every path.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> nfc(
      utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(valid.c_str())), &std::free);
  // When composition fails, the repaired but uncomposed text is returned.
  if (!nfc) return valid;
  return std::string(reinterpret_cast<const char*>(nfc.get()));
}

std::u32string composed(std::u32string_view text) {
  return decodeUtf8(composed(encodeUtf8(text)));
}

bool isTypeable(char32_t ch) {
  // C0, DEL and C1 controls are refused, and every other character up to U+00FF, the soft hyphen
  // included, is accepted without asking utf8proc.
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return false;
  if (ch <= 0xFF) return true;
  if (!isCodePoint(ch)) return false;
  // Unassigned code points, controls, surrogates and line or paragraph separators are refused. Of
  // the format characters, only the two joiners are accepted.
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(ch))) {
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return false;
    case UTF8PROC_CATEGORY_CF:
      return ch == 0x200C || ch == 0x200D;  // the joiners, which join emoji and scripts
    default:
      return true;
  }
}

std::string trimRight(std::string_view text) {
  // Only the blank counts, so tabs stay. A text of nothing but blanks gives an empty string.
  auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string trimLeft(std::string_view text) {
  auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string trimBoth(std::string_view text) {
  return trimLeft(trimRight(text));
}

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string filterChars(std::string_view text, std::string_view allowed) {
  auto chars = decodeUtf8(text);
  auto set = decodeUtf8(allowed);
  std::u32string out;
  for (char32_t ch : chars) {
    // A character is kept each time it occurs in text, as long as it occurs anywhere in allowed.
    if (set.find(ch) != std::u32string::npos) out.push_back(ch);
  }
  return encodeUtf8(out);
}

}  // namespace reelbase::platform
