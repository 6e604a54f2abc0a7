#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/clock.h"
#include "platform/sinks/progress_sink.h"
#include "platform/store/table_store.h"
#include "reports/engine/layouts.h"
#include "reports/engine/loan_list.h"
#include "reports/engine/movie_source.h"
#include "reports/engine/report_inputs.h"
#include "reports/engine/report_output.h"
#include "reports/engine/report_run.h"

// The lists without a screen: what a run of each list prints on each destination, and the job
// that sends them to one output. The menu's dialogs and the command line both run through it.
namespace reelbase::reports {

enum class ListName { Summary, Complete, AlphabeticalSummary, AlphabeticalComplete, Type };
enum class Destination { Printer, File };

// What tells one list's run from another's: its page format on the destination and the index
// that orders its movies.
struct ListPlan {
  const ReportFormat& format;
  std::string_view index;
};

ListPlan planOf(ListName list, Destination destination);

// The movies of a whole list from the catalogue file, in the list's order, read with only the
// columns its layout prints.
std::unique_ptr<MovieSource> listMovies(const std::filesystem::path& database, ListName list,
                                        Destination destination);

// What a job prints besides the movies: the library name, the date and, on the printer, the
// printer codes.
struct JobTexts {
  std::string libraryName;
  platform::Date date;
  PrinterCodes codes;
};

enum class RunEnd { Done, Stopped };

// One job on one output: a whole list, or the passes of the type list. Printer output keeps the
// printer's 80-column line, a 5-blank margin and the printer codes; file output has none of them.
class ReportJob {
 public:
  ReportJob(platform::ByteSink& sink, Destination destination, JobTexts texts);

  // The pages of a whole list: the set-up codes on the printer, a header, every movie of the
  // source (see listMovies). A stopped run ends at the movie where it stopped.
  RunEnd list(ListName list, MovieSource& movies, platform::ProgressSink& progress);
  // The end of a whole list that was not stopped: two empty lines, the closing line with the
  // number of rows of the table, the page eject and, on the printer, the reset codes.
  void endList(std::int64_t movieRows);

  // One pass of the type list: the set-up codes on the printer, the pages of `type` (as stored)
  // from the table's current row on, an empty line, the type's closing line and the page eject.
  // The type of the movie before carries over from one pass to the next.
  RunEnd typePass(const std::string& type, store::Table& movies, platform::ProgressSink& progress);
  // The end of the type list, after its last pass: the reset codes on the printer.
  void endTypes();

  // The whole loan list: the set-up codes on the printer, the pages of the loans under the
  // heading of the selection, the closing line, the page eject and, on the printer, the reset
  // codes.
  void loanList(LoanSelection selection, const std::vector<LoanEntry>& loans);

  Destination destination() const { return destination_; }

 private:
  PageTexts pageTexts() const;
  void stop();

  Destination destination_;
  JobTexts texts_;
  ReportOutput out_;
  std::string previousType_;
};

}  // namespace reelbase::reports
