#include "reports/list_routes.h"

#include "platform/files/output_file.h"
#include "reports/list_printer.h"
#include "reports/messages.h"
#include "reports/number_format.h"
#include "reports/report_inputs.h"
#include "reports/sinks.h"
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
  store::Table& movies = openMovies(ctx, list.index);
  if (movies.rowCount() == 0) {
    notice(ctx, messages::NoMovies);
    return;
  }
  if (!list.windowFirst) openPrintingWindow(ctx);

  ListPrinter printer(ctx, *codes);
  ReportOutput out(printer, ReportOutput::PrinterWidth);
  std::string previousType;
  ReportRun run(out, list.format, pageTexts(ctx, libraryName, PrinterMargin), previousType);
  run.sendSetup(*codes);
  run.firstPage();
  Progress progress(ctx.kit, Progress::Place::PrintingWindow);
  TableMovies source(movies);
  sendMovies(source, run, progress);
  run.closingLine(movies.rowCount());
  ctx.closeAll();
  out.pageEject();
  out.line(codes->reset);
  out.flush();
  printer.finish(ctx);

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
}

void writeList(Context& ctx, const ReportFormat& format, Progress::Place place) {
  auto fileName = askFileName(ctx);
  if (!fileName) return;
  std::string libraryName = readLibraryName(ctx);
  store::Table& movies = openMovies(ctx, catalogue::ShowIndex);
  platform::OutputFile file(ctx.directory.pathOf(*fileName), *fileName);
  FileSink sink(file);
  ReportOutput out(sink, ReportOutput::Unlimited);
  std::string previousType;
  ReportRun run(out, format, pageTexts(ctx, libraryName, ""), previousType);
  run.firstPage();
  Progress progress(ctx.kit, place);
  TableMovies source(movies);
  sendMovies(source, run, progress);
  run.closingLine(movies.rowCount());
  out.pageEject();
  out.flush();
  file.close();
  ctx.closeAll();
}

void sendMovies(MovieSource& source, ReportRun& run, Progress& progress) {
  catalogue::MovieRow movie;
  while (source.next(movie)) {
    run.movie(movie);
    progress.show(run.movies());
  }
  progress.finish(run.movies());
}

store::Table& openMovies(Context& ctx, std::string_view index) {
  store::Table& movies = catalogue::openMovies(ctx.database);
  catalogue::useIndex(movies, index);
  return movies;
}

PageTexts pageTexts(const Context& ctx, std::string_view libraryName, std::string_view margin) {
  PageTexts texts;
  texts.title = titleLine(libraryName);
  texts.date = dateText(ctx.clock.today());
  texts.margin = margin;
  return texts;
}

void notice(Context& ctx, std::string_view text) {
  ctx.kit.messageBox(kit::PrintMode::Centre, text, messages::WideBox);
}

}  // namespace reelbase::reports
