#include <chrono>

#include "platform/escape_watch.h"
#include "platform/files/program_files.h"
#include "platform/printer/cups_printer.h"
#include "platform/printer/print_failure.h"
#include "platform/printer/queue_setting.h"
#include "settings/file_copy.h"
#include "settings/printer_driver.h"
#include "settings/settings.h"

namespace reelbase::settings {

namespace {

constexpr const char* DefaultPrinterFile = platform::PrinterFile;
constexpr const char* DriverPattern = "*.PRD";

// In the order of the question's buttons.
enum class Option { Define, Create, Done };

// The first entry of the queue list: whatever CUPS's default is at the time of printing.
constexpr const char* CupsDefaultEntry = "CUPS default";
constexpr auto QueueListLimit = std::chrono::seconds(10);

Option askOption(Context& ctx) {
  auto answer = ctx.kit.chooseButton(kit::PrintMode::Centre,
                                     "This option allows you to define or create |"
                                     "a printer driver for all reports.|"
                                     "What would you like to do???|",
                                     kit::WideBox, "Define", "Create", "Done");
  // Escape answers no button and is taken as "Define".
  return answer ? static_cast<Option>(*answer) : Option::Define;
}

// Lets the user choose one of the driver files and copies it to REELBASE.PRN; true when one was
// chosen.
bool defineDefaultPrinter(Context& ctx) {
  auto drivers = ctx.directory.match(DriverPattern);
  if (drivers.empty()) {
    ctx.kit.messageBox(kit::PrintMode::Centre,
                       "No match to your file specification could be found.",
                       kit::Rect{10, 10, 12, 70});
    return false;
  }
  auto chosen = ctx.kit.listBox(drivers);
  if (!chosen) {
    ctx.closeAll();
    return false;
  }
  copyFile(ctx, ctx.directory.pathOf(drivers[*chosen]), ctx.directory.pathOf(DefaultPrinterFile),
           DefaultPrinterFile);
  return true;
}

// The CUPS queues, or none when CUPS cannot be asked (printing says why) or the user pressed
// Escape while it was asked.
std::vector<platform::CupsQueue> cupsQueues(Context& ctx) {
  platform::EscapeWatch watch(ctx.terminal);
  try {
    return platform::cupsQueues(ctx.environment.cupsServer, &watch, QueueListLimit);
  } catch (const platform::PrintFailure&) {
    return {};
  }
}

// When the lists go to CUPS (REELBASE_PRINTER unset), the user picks the queue from CUPS's
// list, CUPS's default marked with "»"; the choice is kept in REELBASE.DST. Cancel keeps the
// choice there was.
void chooseQueue(Context& ctx) {
  if (!ctx.environment.printer.empty()) return;
  std::vector<platform::CupsQueue> queues = cupsQueues(ctx);
  if (queues.empty()) return;
  std::vector<std::string> entries = {CupsDefaultEntry};
  for (const auto& queue : queues) entries.push_back((queue.isDefault ? "» " : "  ") + queue.name);
  auto chosen = ctx.kit.listBox(entries);
  if (!chosen) return;
  platform::writeChosenQueue(ctx.directory, *chosen == 0 ? "" : queues[*chosen - 1].name);
}

}  // namespace

void printerOptions(Context& ctx) {
  ctx.redrawScreen();
  switch (askOption(ctx)) {
    case Option::Done:
      return;
    case Option::Create:
      createPrinterDriver(ctx);
      return;
    case Option::Define:
      if (defineDefaultPrinter(ctx)) chooseQueue(ctx);
      return;
  }
}

}  // namespace reelbase::settings
