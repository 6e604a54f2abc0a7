#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How the figures are written and drawn, the same on the screen and on the command line.
namespace reelbase::stats {

// Bars of eighth blocks (exact to an eighth of a cell) where the terminal shows UTF-8, of '#'
// (exact to a cell) where it does not.
enum class BarGlyphs { Eighths, Hashes };

// A bar for `movies` where `longest` fills `cells` cells. A count above 0 always shows (an
// eighth, or one '#'), so that no row looks empty that is not.
std::u32string bar(std::int64_t movies, std::int64_t longest, int cells, BarGlyphs glyphs);

// 1234567 as "1,234,567".
std::string withThousands(std::int64_t number);

// Minutes as hours and minutes: "0 h 00 min", "131 h 05 min".
std::string hoursAndMinutes(std::int64_t minutes);

// The share of `part` in `whole` as a percentage with one decimal: "12.5 %" ("0.0 %" of none).
std::string share(std::int64_t part, std::int64_t whole);

// The text with blanks before it up to `cells` cells (a longer text as it is).
std::string rightAligned(const std::string& text, std::size_t cells);

// A text from the catalogue made safe to show: control characters (and broken UTF-8) become '?'.
std::string shown(std::string_view text);

}  // namespace reelbase::stats
