#include "lookup/untrusted_text.h"

#include "platform/base/text.h"

namespace reelbase::lookup {

namespace {

constexpr char32_t Escape = 0x1B;
constexpr char32_t Bell = 0x07;
constexpr char32_t Csi = 0x9B;  // the one-character forms of ESC [ and ESC ]
constexpr char32_t Osc = 0x9D;

// Skips a control sequence that starts at `i` (on ESC or a C1 introducer); returns the index
// after it.
std::size_t skipSequence(std::u32string_view text, std::size_t i) {
  bool csi = text[i] == Csi;
  bool osc = text[i] == Osc;
  ++i;
  if (text[i - 1] == Escape && i < text.size()) {
    csi = text[i] == U'[';
    osc = text[i] == U']' || text[i] == U'P' || text[i] == U'_' || text[i] == U'^';
    ++i;
    if (!csi && !osc) return i;  // a two-character escape
  }
  if (csi) {
    while (i < text.size() && !(text[i] >= 0x40 && text[i] <= 0x7E)) ++i;
    return std::min(i + 1, text.size());
  }
  // A string sequence ends with BEL or ESC \ (or the text's end).
  while (i < text.size()) {
    if (text[i] == Bell) return i + 1;
    if (text[i] == Escape) return std::min(i + 2, text.size());
    ++i;
  }
  return i;
}

bool isBlankLike(char32_t ch) {
  return ch == U' ' || ch == U'\t' || ch == U'\n' || ch == U'\r' || ch == 0x0B || ch == 0x0C ||
         ch == 0x85 || ch == 0xA0 || ch == 0x2028 || ch == 0x2029;
}

// Only whole, shortest-form UTF-8 sequences are kept (the decoder would take a stray byte for a
// Latin-1 character).
std::string validUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = byte < 0x80                    ? 0
                        : byte >= 0xC2 && byte <= 0xDF ? 1
                        : byte >= 0xE0 && byte <= 0xEF ? 2
                        : byte >= 0xF0 && byte <= 0xF4 ? 3
                                                       : 9;
    bool whole = extra != 9;
    for (std::size_t k = 1; whole && k <= extra; ++k) {
      whole = i + k < bytes.size() && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
    }
    if (whole && extra >= 2) {
      auto second = static_cast<unsigned char>(bytes[i + 1]);
      // No overlong forms, no surrogates, nothing past U+10FFFF.
      whole = !(byte == 0xE0 && second < 0xA0) && !(byte == 0xED && second >= 0xA0) &&
              !(byte == 0xF0 && second < 0x90) && !(byte == 0xF4 && second >= 0x90);
    }
    if (whole) {
      out.append(bytes.substr(i, extra + 1));
      i += extra + 1;
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string cleanText(std::string_view untrusted) {
  std::u32string text = platform::decodeUtf8(validUtf8(untrusted));
  std::u32string out;
  out.reserve(text.size());
  bool blank = false;
  for (std::size_t i = 0; i < text.size();) {
    char32_t ch = text[i];
    if (ch == Escape || ch == Csi || ch == Osc) {
      i = skipSequence(text, i);
      continue;
    }
    ++i;
    if (isBlankLike(ch)) {
      blank = !out.empty();
      continue;
    }
    if (!platform::isTypeable(ch)) continue;
    if (blank) out.push_back(U' ');
    blank = false;
    out.push_back(ch);
  }
  return platform::encodeUtf8(platform::composed(out));
}

}  // namespace reelbase::lookup
