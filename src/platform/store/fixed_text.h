#pragma once

#include <string>
#include <string_view>

// Fixed-width text columns: the interface sees values of exactly the column's width in screen
// cells (cut and padded with blanks; a wide character takes two); the file keeps them without
// the trailing blanks.
namespace reelbase::store {

// The value as kept in the file: cut to `width` cells, trailing blanks removed.
std::string storedText(std::string_view value, int width);

// The value as the interface shows it: cut to `width` cells and padded with blanks.
std::string paddedText(std::string_view value, int width);

}  // namespace reelbase::store
