#include "shell/frame.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "settings/settings.h"
#include "shell/menu_definition.h"

namespace reelbase::shell {

namespace {

constexpr std::u32string_view BackgroundText = U"Reelbase";

// Prints `count` characters of the background text starting at its character `from` (1-based),
// cut at column 80 as the screen cuts every print.
void printPiece(Context& ctx, int row, int column, int from, int count, int bg) {
  int length = static_cast<int>(BackgroundText.size());
  if (from > length || count <= 0) return;
  auto piece = BackgroundText.substr(from - 1, std::min(count, length - from + 1));
  ctx.kit.screen().write(row, column, piece, platform::colour::White, bg);
}

// The title scattered in two sets of diagonals; the arithmetic places each piece so that it
// ends at column 80 at the latest.
void drawPattern(Context& ctx, int bg) {
  printPiece(ctx, 3, 61, 1, 80, bg);
  for (int d = 1; d <= 3; ++d) {
    int first = 1 + 3 * (d - 1);
    int last = 24 - 8 * (d - 1);
    for (int e = first; e <= last; e += 4) {
      printPiece(ctx, e, 3 * e + 27 * (d - 1) - 2, 1, 83 - 27 * (d - 1) - 3 * e, bg);
    }
  }
  for (int d = 1; d <= 3; ++d) {
    for (int e = 9 * (d - 1); e <= 23; e += 4) {
      int f = 3 * e - 27 * d + 3;
      if (f < 0) {
        printPiece(ctx, e + 2, 1, -f + 1, 24 + f, bg);
      } else {
        printPiece(ctx, e + 2, f + 1, 1, 24, bg);
      }
    }
  }
}

}  // namespace

void drawBackground(Context& ctx) {
  int bg = settings::readScreenColour(ctx);
  ctx.kit.screen().clear(platform::colour::White, bg);
  drawPattern(ctx, bg);
}

void redrawScreen(Context& ctx) {
  defineMenuBar(ctx.menu);
  drawBackground(ctx);
  ctx.menu.show();
}

}  // namespace reelbase::shell
