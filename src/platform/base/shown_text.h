#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text that came from a file, another program or an argument, made fit to be quoted in a
// message: control characters (C0, DEL and C1) and bytes that are not UTF-8 show as "?", as the
// screen shows them, and a long value is cut to a few cells with "…" at its end.
namespace reelbase::platform {

// The cells a quoted value takes at most, "…" included.
inline constexpr std::size_t QuotedCells = 50;
// The names a list shows before "and N more".
inline constexpr std::size_t ListedNames = 8;

// The text with its control characters and stray bytes as "?", cut to `cells` cells ("…" last).
// Only the part that is shown is read, so a huge value costs no more than a short one.
std::string shownText(std::string_view text, std::size_t cells = QuotedCells);

// The text with its control characters and stray bytes as "?", whole.
std::string withoutControls(std::string_view text);

// "A, B, C" or "A, B, C and 7 more": at most `listed` names, each shown as shownText shows it.
std::string shownList(const std::vector<std::string>& names, std::size_t listed = ListedNames);

// Whether a character shows as "?" (C0 controls, DEL, C1 controls).
bool isControlChar(char32_t ch);

}  // namespace reelbase::platform
