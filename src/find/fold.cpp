/*
 * Folds UTF-8 text for comparison. ASCII bytes go through a precomputed table. Every other
 * character is decoded and decomposed by utf8proc, and each resulting code point that falls in
 * ASCII goes through the same table.
 */
#include "find/fold.h"

#include <utf8proc.h>

#include <array>

namespace reelbase::find {

namespace {

constexpr auto FoldOptions = static_cast<utf8proc_option_t>(UTF8PROC_COMPAT | UTF8PROC_DECOMPOSE |
                                                            UTF8PROC_CASEFOLD | UTF8PROC_STRIPMARK);

// Folding of the ASCII characters: letters to small letters, control characters to blanks.
constexpr std::array<char, 128> asciiFolds() {
  std::array<char, 128> table{};
  for (int c = 0; c < 128; ++c) {
    char folded = static_cast<char>(c);
    if (c < 0x20) folded = ' ';
    if (c >= 'A' && c <= 'Z') folded = static_cast<char>(c - 'A' + 'a');
    table[static_cast<std::size_t>(c)] = folded;
  }
  return table;
}

constexpr auto AsciiFolds = asciiFolds();

void appendCodePoint(std::string& out, utf8proc_int32_t codePoint) {
  if (codePoint < 0x80) {
    // Decomposed parts that land in ASCII pass through the same table, so the result holds no
    // control character.
    out += AsciiFolds[static_cast<std::size_t>(codePoint)];
    return;
  }
  utf8proc_uint8_t bytes[4];
  auto count = utf8proc_encode_char(codePoint, bytes);
  out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
}

// Folds one character that is not ASCII; returns the bytes it took (a byte that starts no
// valid character is kept as it is).
std::size_t foldOne(std::string& out, std::string_view text) {
  utf8proc_int32_t codePoint = 0;
  auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                 static_cast<utf8proc_ssize_t>(text.size()), &codePoint);
  // A byte that starts no valid sequence is copied alone and the scan moves on by one byte, so
  // malformed input never stalls the loop.
  if (length <= 0) {
    out += text[0];
    return 1;
  }
  utf8proc_int32_t parts[32];
  int boundClass = UTF8PROC_BOUNDCLASS_START;
  auto count = utf8proc_decompose_char(codePoint, parts, 32, FoldOptions, &boundClass);
  // If utf8proc reports an error (a negative count) or needs more than the 32 slots, the
  // character's original bytes are kept unchanged.
  if (count < 0 || count > 32) {
    out.append(text.substr(0, static_cast<std::size_t>(length)));
  } else {
    for (utf8proc_ssize_t i = 0; i < count; ++i) appendCodePoint(out, parts[i]);
  }
  return static_cast<std::size_t>(length);
}

}  // namespace

void appendFolded(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += AsciiFolds[byte];
      ++i;
    } else {
      i += foldOne(out, text.substr(i));
    }
  }
}

std::string folded(std::string_view text) {
  std::string out;
  // Reserving the input's length covers the usual case; expansions such as "ß" to "ss" grow the
  // string as needed.
  out.reserve(text.size());
  appendFolded(out, text);
  return out;
}

}  // namespace reelbase::find
