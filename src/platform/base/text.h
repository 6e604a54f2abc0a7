#pragma once

#include <string>
#include <string_view>

// Text is UTF-8 everywhere. On the screen a character takes the cells the terminal gives it:
// one for most, two for wide East Asian characters and most emoji, none for a combining mark,
// which joins the character before it. Widths count cells; lengths count code points.
namespace reelbase::platform {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
std::string encodeUtf8(char32_t ch);

// Number of characters (code points) in a UTF-8 text.
std::size_t textLength(std::string_view text);

// The first `count` characters of a UTF-8 text.
std::string leftChars(std::string_view text, std::size_t count);

// The cells a character takes: 0 (a combining mark or joiner), 1 or 2. Every character from
// U+0020 to U+00FF takes one cell, and so does a control character (it shows as one sign).
int charWidth(char32_t ch);
// The cells a text takes.
std::size_t cellWidth(std::u32string_view text);
std::size_t cellWidth(std::string_view text);

// A character and the combining marks after it stay together: the end of the group starting
// at `start`, and the start of the group that ends at `end`.
std::size_t groupEnd(std::u32string_view text, std::size_t start);
std::size_t groupStart(std::u32string_view text, std::size_t end);

// How many code points from the start fit in `cells` cells, never splitting a wide character
// or parting a character from its marks.
std::size_t fittingChars(std::u32string_view text, std::size_t cells);
// The longest start of the text that fits in `cells` cells.
std::u32string cutToCells(std::u32string_view text, std::size_t cells);
std::string cutToCells(std::string_view text, std::size_t cells);

// Cut to `width` cells and padded on the right with blanks to exactly `width` cells (a wide
// character that would not fit whole leaves a blank instead).
std::u32string fixedWidth(std::u32string_view text, std::size_t width);
std::string fixedWidth(std::string_view text, std::size_t width);

// Canonical composition (NFC): "e" + U+0301 becomes "é", so a text typed two ways is one text.
std::u32string composed(std::u32string_view text);
std::string composed(std::string_view text);

// Whether a typed character may go into a text: any assigned, printable character; not a
// control or line separator, a lone surrogate, an unassigned code point or an invisible format
// character (the joiners and the soft hyphen excepted).
bool isTypeable(char32_t ch);

std::string trimRight(std::string_view text);  // trailing blanks removed
std::string trimLeft(std::string_view text);   // leading blanks removed
std::string trimBoth(std::string_view text);

// Only the letters a to z become A to Z.
std::string upperAscii(std::string_view text);

// Keeps, in their order, only the characters of `text` that occur in `allowed`.
std::string filterChars(std::string_view text, std::string_view allowed);

}  // namespace reelbase::platform
