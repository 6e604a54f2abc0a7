#include "platform/base/shown_text.h"

#include <limits>

#include "platform/base/text.h"

namespace reelbase::platform {

namespace {

constexpr std::string_view Ellipsis = "…";
constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();

// The UTF-8 sequence at `at`: its code point and length, or a length of 0 when it is not one
// (a stray byte, an overlong form, a surrogate, a cut sequence).
struct Sequence {
  char32_t ch = 0;
  std::size_t length = 0;
};

Sequence sequenceAt(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return {};
  char32_t ch = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    ch = (ch << 6) | (byte(i) & 0x3F);
  }
  const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (ch < lowest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {};
  return {ch, length};
}

// Appends the shown form of `text` up to `cells` cells; true when all of it fitted.
bool appendShown(std::string& out, std::string_view text, std::size_t cells) {
  std::size_t used = 0;
  for (std::size_t at = 0; at < text.size();) {
    Sequence sequence = sequenceAt(text, at);
    bool plain = sequence.length > 0 && !isControlChar(sequence.ch);
    std::size_t width = plain ? static_cast<std::size_t>(charWidth(sequence.ch)) : 1;
    if (used + width > cells) return false;
    if (plain) {
      out.append(text.substr(at, sequence.length));
    } else {
      out.push_back('?');
    }
    used += width;
    at += sequence.length > 0 ? sequence.length : 1;
  }
  return true;
}

}  // namespace

bool isControlChar(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

std::string shownText(std::string_view text, std::size_t cells) {
  std::string out;
  if (appendShown(out, text, cells)) return out;
  // Cut one cell short, so that "…" fits.
  out.clear();
  appendShown(out, text, cells > 0 ? cells - 1 : 0);
  out.append(Ellipsis);
  return out;
}

std::string withoutControls(std::string_view text) {
  std::string out;
  appendShown(out, text, NoLimit);
  return out;
}

std::string shownList(const std::vector<std::string>& names, std::size_t listed) {
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < listed; ++i) {
    if (i > 0) out += ", ";
    out += shownText(names[i]);
  }
  if (names.size() > listed) out += " and " + std::to_string(names.size() - listed) + " more";
  return out;
}

}  // namespace reelbase::platform
