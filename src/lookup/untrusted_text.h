#pragma once

#include <string>
#include <string_view>

// Text from an online source, made safe for the screen and the catalogue.
namespace reelbase::lookup {

// Escape sequences (CSI, OSC, others) and every control character removed (tabs and line ends
// become blanks), characters that cannot be typed dropped, runs of blanks made one, blanks at
// the ends trimmed, the rest composed (NFC) like typed text. Bytes that are no UTF-8 go.
std::string cleanText(std::string_view untrusted);

}  // namespace reelbase::lookup
