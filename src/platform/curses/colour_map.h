#pragma once

#include <map>
#include <utility>

namespace reelbase::platform {

// A curses colour number (0-15) and whether the text must be bold to look bright.
struct CursesColour {
  int colour = 0;
  bool bold = false;

  friend bool operator==(const CursesColour&, const CursesColour&) = default;
};

// PC colours 0 to 15 as curses colours. Bright foregrounds (8 to 15) use the terminal's bright
// colours where it has 16 or more colours, and bold on the base colour elsewhere. Backgrounds
// are 0 to 7; a bright background number is shown as its base colour.
CursesColour foregroundColour(int pcColour, int terminalColours);
int backgroundColour(int pcColour);

// Colour pairs handed out as the screen needs them (pair 0 is the terminal's default and is
// never handed out). When the terminal has no pair left, pair 0 is used.
class ColourPairs {
 public:
  explicit ColourPairs(int terminalPairs) : capacity_(terminalPairs - 1) {}

  struct Lookup {
    int pair = 0;
    bool isNew = false;  // the caller must define the pair on the terminal
  };
  Lookup find(int foreground, int background);

 private:
  int capacity_;
  std::map<std::pair<int, int>, int> pairs_;
};

}  // namespace reelbase::platform
