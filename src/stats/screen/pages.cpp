/*
 * Finds the page whose name begins with the letter, raising a to z first: "m" gives MPAA, index 3.
 */
#include "stats/screen/pages.h"

namespace reelbase::stats::screen {

std::optional<std::size_t> pageOfLetter(char32_t letter) {
  if (letter >= U'a' && letter <= U'z') letter -= U'a' - U'A';
  for (std::size_t i = 0; i < Pages.size(); ++i) {
    if (static_cast<char32_t>(Pages[i].name[0]) == letter) return i;
  }
  return std::nullopt;
}

}  // namespace reelbase::stats::screen
