/*
 * Opens the printer that the settings name, with Escape watched on the terminal, and after the job
 * shows a notice saying where the list went.
 */
#include "reports/list_printer.h"

#include "platform/printer/print_failure.h"
#include "reports/engine/print_request.h"
#include "reports/list_routes.h"

namespace reelbase::reports {

// watch_ is declared before printer_, so it is already constructed when its address goes into the
// print request.
ListPrinter::ListPrinter(Context& ctx, const PrinterCodes& codes)
    : watch_(ctx.terminal), printer_(platform::openPrinter(printRequest(ctx, codes, &watch_))) {}

void ListPrinter::finish(Context& ctx) {
  notice(ctx, sentText(printer_->finish()));
}

std::string sentText(const platform::PrintedTo& printed) {
  std::string text = platform::boxLines("Sent to " + printed.where, 56, 2);
  if (!printed.note.empty()) text += "|" + platform::boxLines(printed.note);
  return text;
}

}  // namespace reelbase::reports
