#include "reports/list_printer.h"

#include "platform/printer/print_failure.h"
#include "reports/engine/print_request.h"
#include "reports/list_routes.h"

namespace reelbase::reports {

ListPrinter::ListPrinter(Context& ctx, const PrinterCodes& codes)
    : watch_(ctx.terminal), printer_(platform::openPrinter(printRequest(ctx, codes, &watch_))) {}

void ListPrinter::finish(Context& ctx) {
  std::string where = printer_->finish();
  std::size_t note = where.find('|');
  std::string first = platform::boxLines("Sent to " + where.substr(0, note), 56, 2);
  notice(ctx, note == std::string::npos ? first : first + where.substr(note));
}

}  // namespace reelbase::reports
