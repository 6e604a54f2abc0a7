#include "reports/list_printer.h"

#include "platform/printer/print_failure.h"
#include "platform/printer/queue_setting.h"
#include "reports/list_routes.h"

namespace reelbase::reports {

bool EscapeWatch::cancelRequested(int waitMs) {
  for (auto event = terminal_.pollEvent(waitMs); event; event = terminal_.pollEvent(0)) {
    if (event->is(platform::Key::Escape)) return true;
  }
  return false;
}

bool isPlainDriver(const PrinterCodes& codes) {
  return codes.pitch.empty() && codes.font.empty() && codes.letterQuality.empty() &&
         codes.reset.empty();
}

ListPrinter::ListPrinter(Context& ctx, const PrinterCodes& codes) : watch_(ctx.terminal) {
  platform::PrintRequest request;
  request.setting = ctx.environment.printer;
  if (request.setting.empty()) request.queue = platform::readChosenQueue(ctx.directory);
  request.cupsServer = ctx.environment.cupsServer;
  request.plainText = isPlainDriver(codes);
  request.title = "Reelbase list";
  request.watch = &watch_;
  request.idleLimit = ctx.environment.printIdleLimit;
  printer_ = platform::openPrinter(request);
}

void ListPrinter::finish(Context& ctx) {
  std::string where = printer_->finish();
  std::size_t note = where.find('|');
  std::string first = platform::boxLines("Sent to " + where.substr(0, note), 56, 2);
  notice(ctx, note == std::string::npos ? first : first + where.substr(note));
}

}  // namespace reelbase::reports
