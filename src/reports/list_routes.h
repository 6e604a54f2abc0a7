#pragma once

#include <string_view>

#include "platform/context.h"
#include "platform/store/table_store.h"
#include "reports/layouts.h"
#include "reports/movie_source.h"
#include "reports/progress.h"
#include "reports/report_run.h"

// The steps the lists share: the printer route and the file route of a whole list.
namespace reelbase::reports {

// What a printed list does around its pages.
struct PrinterList {
  const ReportFormat& format;
  std::string_view index;  // the order of the movies
  bool windowFirst;        // the printing window opens before the inputs are read
  enum class Ending { KeepWindow, CloseWindow, DrawBackground } ending;
};

// Prints a whole list on the printer: the inputs, the no-printer and no-movies notices, the
// set-up codes, the pages, the closing line, the page eject and the reset codes.
void printList(Context& ctx, const PrinterList& list);

// Writes a whole list into a file named in the print-to-file dialog (ShowIndex order). The
// dialog's window stays open with the progress text.
void writeList(Context& ctx, const ReportFormat& format, Progress::Place progress);

// Sends every movie of the source and shows the progress after each.
void sendMovies(MovieSource& source, ReportRun& run, Progress& progress);

// The movies table of the program's database with the given index current.
store::Table& openMovies(Context& ctx, std::string_view index);

// The run's page texts: title line, date, margin.
PageTexts pageTexts(const Context& ctx, std::string_view libraryName, std::string_view margin);

// The reports' single-button notices.
void notice(Context& ctx, std::string_view text);

}  // namespace reelbase::reports
