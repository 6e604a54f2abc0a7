/*
 * Turns PC colour numbers into curses colours and hands out colour pairs on demand. A new pair
 * takes the next free number, and the caller defines it on the terminal when isNew is set.
 */
#include "platform/curses/colour_map.h"

#include <array>

#include "platform/curses/curses_api.h"

namespace reelbase::platform {
namespace {

// PC order: black, blue, green, cyan, red, magenta, brown, white.
constexpr std::array<int, 8> baseColours{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                         COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr int BrightOffset = 8;

}  // namespace

CursesColour foregroundColour(int pcColour, int terminalColours) {
  const int base = baseColours[static_cast<std::size_t>(pcColour & 7)];
  if (pcColour < BrightOffset) return {base, false};
  // On a 16-colour terminal, bright red (12) becomes COLOR_RED plus 8.
  if (terminalColours >= 16) return {base + BrightOffset, false};
  return {base, true};
}

int backgroundColour(int pcColour) {
  return baseColours[static_cast<std::size_t>(pcColour & 7)];
}

ColourPairs::Lookup ColourPairs::find(int foreground, int background) {
  const auto key = std::make_pair(foreground, background);
  if (auto found = pairs_.find(key); found != pairs_.end()) return {found->second, false};
  // Once the pairs are used up, new combinations all share pair 0.
  if (static_cast<int>(pairs_.size()) >= capacity_) return {0, false};
  // Pairs are numbered from 1 in the order they are first asked for.
  const int pair = static_cast<int>(pairs_.size()) + 1;
  pairs_.emplace(key, pair);
  return {pair, true};
}

}  // namespace reelbase::platform
