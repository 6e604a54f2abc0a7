/*
 * Carries a whole list from the engine's preparation to the printer or to a file. prepareOrNotice
 * turns the engine's refusals into notices. printList runs the report into a ListPrinter and
 * finishes the job only when the run reached its end. writeList asks for a file name and runs the
 * same report into a file.
 */
#include "reports/list_routes.h"

#include "platform/files/output_file.h"
#include "platform/sinks/sinks.h"
#include "reports/engine/report_inputs.h"
#include "reports/engine/whole_report.h"
#include "reports/list_printer.h"
#include "reports/messages.h"
#include "reports/windows.h"

namespace reelbase::reports {

void printList(Context& ctx, const PrinterList& list) {
  // The printing window opens either here, before the inputs are read, or further down once they
  // have been accepted. It never opens in both places.
  if (list.windowFirst) openPrintingWindow(ctx);
  ReportRequest request{list.list, Destination::Printer, {}};
  std::optional<PreparedReport> prepared = prepareOrNotice(ctx, request);
  if (!prepared) return;
  if (!list.windowFirst) openPrintingWindow(ctx);

  ListPrinter printer(ctx, prepared->texts.codes);
  Progress progress(ctx.kit, Progress::Place::PrintingWindow);
  RunEnd end = runReport(ctx, request, *prepared, printer, progress);

  switch (list.ending) {
    case PrinterList::Ending::KeepWindow:
      break;
    case PrinterList::Ending::CloseWindow:
      closePrintingWindow(ctx);
      break;
    case PrinterList::Ending::DrawBackground:
      if (ctx.drawBackground) ctx.drawBackground();
      break;
  }
  // A stopped run's job is dropped, which cancels it.
  if (end == RunEnd::Done) printer.finish(ctx);
}

void writeList(Context& ctx, ListName list, Progress::Place place) {
  auto fileName = askFileName(ctx);
  if (!fileName) return;
  ReportRequest request{list, Destination::File, {}};
  // Preparation goes straight to the engine here, so a refusal leaves as a ReportRefused exception
  // before the file is opened.
  PreparedReport prepared = prepareReport(ctx, request);
  platform::OutputFile file(ctx.directory.pathOf(*fileName), *fileName);
  platform::FileSink sink(file);
  Progress progress(ctx.kit, place);
  runReport(ctx, request, prepared, sink, progress);
  file.close();
}

std::optional<PreparedReport> prepareOrNotice(Context& ctx, const ReportRequest& request,
                                              bool typesLater) {
  try {
    return prepareReport(ctx, request, typesLater);
  } catch (const ReportRefused& refused) {
    ctx.closeAll();
    // Every reason other than NoPrinter is shown with the no-movies text.
    notice(ctx, refused.reason() == Refusal::NoPrinter ? messages::NoPrinter : messages::NoMovies);
    // The printing window that a list opens first goes when there is no printer to print on.
    if (refused.reason() == Refusal::NoPrinter) closePrintingWindow(ctx);
    return std::nullopt;
  }
}

void notice(Context& ctx, std::string_view text) {
  ctx.kit.messageBox(kit::PrintMode::Centre, text, kit::WideBox);
}

}  // namespace reelbase::reports
