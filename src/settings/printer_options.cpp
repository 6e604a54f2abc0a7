#include "settings/file_copy.h"
#include "settings/printer_driver.h"
#include "settings/settings.h"

namespace reelbase::settings {

namespace {

constexpr const char* DefaultPrinterFile = "REELBASE.PRN";
constexpr const char* DriverPattern = "*.PRD";

enum class Option { Define = 1, Create = 2, Done = 3 };

Option askOption(Context& ctx) {
  int answer = ctx.kit.messageBox(kit::PrintMode::Centre,
                                  "This option allows you to define or create |"
                                  "a printer driver for all reports.|"
                                  "What would you like to do???|",
                                  kit::Rect{9, 10, 14, 70}, "Define", "Create", "Done");
  // Escape answers no button and is taken as "Define".
  if (answer == 2 || answer == 3) return static_cast<Option>(answer);
  return Option::Define;
}

// Lets the user choose one of the driver files and copies it to REELBASE.PRN.
void defineDefaultPrinter(Context& ctx) {
  auto drivers = ctx.directory.match(DriverPattern);
  if (drivers.empty()) {
    ctx.kit.messageBox(kit::PrintMode::Centre,
                       "No match to your file specification could be found.",
                       kit::Rect{10, 10, 12, 70});
    return;
  }
  int chosen = ctx.kit.listBox(drivers);
  if (chosen == 0) {
    ctx.closeAll();
    return;
  }
  copyFile(ctx, ctx.directory.pathOf(drivers[chosen - 1]), ctx.directory.pathOf(DefaultPrinterFile),
           DefaultPrinterFile);
}

}  // namespace

void printerOptions(Context& ctx) {
  ctx.errorTrapArmed = true;
  ctx.redrawScreen();
  switch (askOption(ctx)) {
    case Option::Done:
      return;
    case Option::Create:
      createPrinterDriver(ctx);
      return;
    case Option::Define:
      defineDefaultPrinter(ctx);
      return;
  }
}

}  // namespace reelbase::settings
