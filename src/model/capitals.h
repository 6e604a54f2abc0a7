#pragma once

#include <string>
#include <string_view>

namespace reelbase::catalogue {

// Every letter that has a capital becomes it ("Amélie" becomes "AMÉLIE"): each character is
// replaced by its single upper-case character ("ß" by "ẞ"), so lengths in cells stay as they
// are; a letter whose capital is of another width stays. Text with no letter to
// change comes back byte for byte.
std::string capitals(std::string_view text);

}  // namespace reelbase::catalogue
