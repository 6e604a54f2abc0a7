#pragma once

#include <string>
#include <string_view>

// The folded form of text that the find compares: case and accents ignored for every letter.
namespace reelbase::find {

// Appends the folded form of UTF-8 `text` to `out`: compatibility decomposition, marks
// (accents) removed, case folded ("AMéLIE", "Amélie" and "AMÉLIE" all become "amelie"; "ß"
// becomes "ss"). Control characters become blanks, so folded text never holds a control
// character; a byte that is no valid UTF-8 is kept as it is.
void appendFolded(std::string& out, std::string_view text);

std::string folded(std::string_view text);

}  // namespace reelbase::find
