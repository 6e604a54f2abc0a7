#include "reports/list_routes.h"

#include "platform/files/output_file.h"
#include "platform/sinks/sinks.h"
#include "reports/engine/report_inputs.h"
#include "reports/list_printer.h"
#include "reports/messages.h"
#include "reports/windows.h"

namespace reelbase::reports {

void printList(Context& ctx, const PrinterList& list) {
  if (list.windowFirst) openPrintingWindow(ctx);
  std::string libraryName = readLibraryName(ctx);
  auto codes = readPrinterCodes(ctx);
  if (!codes) {
    notice(ctx, messages::NoPrinter);
    closePrintingWindow(ctx);
    return;
  }
  store::Table& movies = openMovies(ctx, planOf(list.list, Destination::Printer).index);
  if (movies.rowCount() == 0) {
    notice(ctx, messages::NoMovies);
    return;
  }
  if (!list.windowFirst) openPrintingWindow(ctx);

  ListPrinter printer(ctx, *codes);
  ReportJob job(printer, Destination::Printer, jobTexts(ctx, libraryName, *codes));
  Progress progress(ctx.kit, Progress::Place::PrintingWindow);
  auto source = listMovies(ctx.database.file(), list.list, Destination::Printer);
  RunEnd end = job.list(list.list, *source, progress);
  std::int64_t rows = movies.rowCount();
  ctx.closeAll();
  if (end == RunEnd::Done) job.endList(rows);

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
  std::string libraryName = readLibraryName(ctx);
  store::Table& movies = openMovies(ctx, planOf(list, Destination::File).index);
  platform::OutputFile file(ctx.directory.pathOf(*fileName), *fileName);
  platform::FileSink sink(file);
  ReportJob job(sink, Destination::File, jobTexts(ctx, libraryName));
  Progress progress(ctx.kit, place);
  auto source = listMovies(ctx.database.file(), list, Destination::File);
  if (job.list(list, *source, progress) == RunEnd::Done) job.endList(movies.rowCount());
  file.close();
  ctx.closeAll();
}

store::Table& openMovies(Context& ctx, std::string_view index) {
  store::Table& movies = catalogue::openMovies(ctx.database);
  catalogue::useIndex(movies, index);
  return movies;
}

JobTexts jobTexts(const Context& ctx, std::string libraryName, PrinterCodes codes) {
  return JobTexts{std::move(libraryName), ctx.clock.today(), std::move(codes)};
}

void notice(Context& ctx, std::string_view text) {
  ctx.kit.messageBox(kit::PrintMode::Centre, text, messages::WideBox);
}

}  // namespace reelbase::reports
