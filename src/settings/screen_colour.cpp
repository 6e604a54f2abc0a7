#include <array>
#include <string>
#include <vector>

#include "platform/files/program_files.h"
#include "platform/files/text_file.h"
#include "settings/settings.h"

namespace reelbase::settings {

namespace {

using platform::ColourFile;
constexpr int DefaultColour = 1;  // blue

constexpr std::array<const char*, 8> ColourNames = {"Black", "Blue",    "Green", "Cyan",
                                                    "Red",   "Magenta", "Brown", "White"};

// The display takes the three background bits of the number, so a number edited by hand to
// something outside 0 to 7 still gives one of the eight colours.
int backgroundBits(int value) {
  return ((value % 8) + 8) % 8;
}

}  // namespace

int readScreenColour(Context& ctx) {
  if (!ctx.directory.exists(ColourFile)) return DefaultColour;
  platform::TextReader reader(ctx.directory.pathOf(ColourFile), ColourFile);
  return backgroundBits(reader.readNumber());
}

void chooseScreenColour(Context& ctx) {
  ctx.redrawScreen();
  std::vector<std::string> names(ColourNames.begin(), ColourNames.end());
  auto chosen = ctx.kit.listBox(names);
  if (!chosen) {
    ctx.closeAll();
    return;
  }
  platform::TextWriter writer(ctx.directory.pathOf(ColourFile), ColourFile);
  writer.writeInteger(static_cast<long>(*chosen));
  writer.commit();
  ctx.closeAll();
  ctx.redrawScreen();
}

}  // namespace reelbase::settings
