#include "stats/chart.h"

#include <cstdio>

#include "platform/base/text.h"

namespace reelbase::stats {

namespace {

// The blocks of one to eight eighths of a cell, left-aligned.
constexpr char32_t Eighths[] = {U'▏', U'▎', U'▍', U'▌', U'▋', U'▊', U'▉', U'█'};

// `movies` of `longest` in units of `units`, rounded to the nearest; at least one for a count
// above 0.
std::int64_t scaled(std::int64_t movies, std::int64_t longest, std::int64_t units) {
  if (movies <= 0 || longest <= 0 || units <= 0) return 0;
  auto value = (movies * units * 2 + longest) / (longest * 2);
  return std::max<std::int64_t>(value, 1);
}

}  // namespace

std::u32string bar(std::int64_t movies, std::int64_t longest, int cells, BarGlyphs glyphs) {
  if (glyphs == BarGlyphs::Hashes) {
    return std::u32string(static_cast<std::size_t>(scaled(movies, longest, cells)), U'#');
  }
  auto eighths = scaled(movies, longest, std::int64_t{cells} * 8);
  std::u32string text(static_cast<std::size_t>(eighths / 8), Eighths[7]);
  if (eighths % 8 != 0) text += Eighths[eighths % 8 - 1];
  return text;
}

std::string withThousands(std::int64_t number) {
  std::string digits = std::to_string(number < 0 ? -number : number);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return number < 0 ? "-" + digits : digits;
}

std::string hoursAndMinutes(std::int64_t minutes) {
  char text[16];
  std::snprintf(text, sizeof text, " h %02d min", static_cast<int>(minutes % 60));
  return withThousands(minutes / 60) + text;
}

std::string share(std::int64_t part, std::int64_t whole) {
  // Tenths of a percent, rounded half up, in whole numbers (no floating point drift).
  std::int64_t tenths = whole > 0 ? (part * 2000 + whole) / (whole * 2) : 0;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
}

std::string rightAligned(const std::string& text, std::size_t cells) {
  auto width = platform::cellWidth(text);
  return width >= cells ? text : std::string(cells - width, ' ') + text;
}

std::string shown(std::string_view text) {
  std::u32string characters = platform::decodeUtf8(text);
  for (auto& ch : characters) {
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch == 0xFFFD) ch = U'?';
  }
  return platform::encodeUtf8(characters);
}

}  // namespace reelbase::stats
