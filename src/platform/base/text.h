#pragma once

#include <string>
#include <string_view>

// Text is UTF-8 everywhere; a character is one code point and takes one screen cell.
// Widths and lengths count characters, not bytes.
namespace reelbase::platform {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
std::string encodeUtf8(char32_t ch);

// Number of characters (code points) in a UTF-8 text.
std::size_t textLength(std::string_view text);

// The first `count` characters of a UTF-8 text.
std::string leftChars(std::string_view text, std::size_t count);

// Cut to `width` characters and pad on the right with blanks to exactly `width`.
std::string fixedWidth(std::string_view text, std::size_t width);

std::string trimRight(std::string_view text);  // trailing blanks removed
std::string trimLeft(std::string_view text);   // leading blanks removed
std::string trimBoth(std::string_view text);

// Only the letters a to z become A to Z.
std::string upperAscii(std::string_view text);

// Keeps, in their order, only the characters of `text` that occur in `allowed`.
std::string filterChars(std::string_view text, std::string_view allowed);

}  // namespace reelbase::platform
