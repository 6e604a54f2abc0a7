/*
 * Turns a list name and destination into a page format and a movie index, builds the movie source
 * for a whole list, and lets ReportJob drive one ReportRun per list, type pass or loan list over a
 * single ReportOutput. The job's `previousType_` is handed to every run, so the type of the last
 * movie printed carries from one type pass to the next. Call `endList` after a whole list only
 * when `list` returns Done, and call `endTypes` after the last type pass. A stopped run has
 * already sent its own ending through `stop`.
 */
#include "reports/engine/list_engine.h"

#include <array>

#include "model/schema.h"
#include "platform/base/text.h"
#include "reports/engine/column_movies.h"
#include "reports/engine/movie_source.h"
#include "reports/engine/number_format.h"
#include "reports/engine/report_run.h"

namespace reelbase::reports {

namespace {

// One row per list, holding the page formats for the printer and for a file plus the index that
// orders the movies; `planOf` searches these rows.
struct PlanRow {
  ListName list;
  const ReportFormat& printer;
  const ReportFormat& file;
  std::string_view index;
};

// The alphabetical and type lists have no file route in the menu; in a file they take the
// file's rules (no margin, no printer codes, no line width) with their own page formats.
const std::array<PlanRow, 5> Plans = {{
    {ListName::Summary, formats::SummaryPrinter, formats::SummaryFile, catalogue::ShowIndex},
    {ListName::Complete, formats::CompletePrinter, formats::CompleteFile, catalogue::ShowIndex},
    {ListName::AlphabeticalSummary, formats::AlphabeticalSummary, formats::AlphabeticalSummary,
     catalogue::TitleIndex},
    {ListName::AlphabeticalComplete, formats::AlphabeticalComplete, formats::CompleteFile,
     catalogue::TitleIndex},
    {ListName::Type, formats::TypePrinter, formats::TypePrinter, catalogue::ShowIndex},
}};

// Sends every movie of the source and tells the progress sink after each.
RunEnd sendMovies(MovieSource& source, ReportRun& run, platform::ProgressSink& progress) {
  // One row object is reused, and each call to `next` overwrites it, so no movie outlives its
  // line.
  catalogue::MovieRow movie;
  while (source.next(movie)) {
    run.movie(movie);
    // The sink is given the running count after every movie; a Stop answer returns at once,
    // without `finished`.
    if (progress.movieSent(run.movies()) == platform::ProgressSink::Answer::Stop)
      return RunEnd::Stopped;
  }
  progress.finished(run.movies());
  return RunEnd::Done;
}

int lineWidth(Destination destination) {
  // Unlimited (0) makes ReportOutput pass items through with no column counting.
  return destination == Destination::Printer ? ReportOutput::PrinterWidth : ReportOutput::Unlimited;
}

}  // namespace

// A linear search over the five rows. For example, AlphabeticalComplete to File gives CompleteFile
// with TitleIndex, and to Printer gives AlphabeticalComplete.
ListPlan planOf(ListName list, Destination destination) {
  for (const PlanRow& row : Plans) {
    if (row.list == list)
      return {destination == Destination::Printer ? row.printer : row.file, row.index};
  }
  return {formats::SummaryFile, catalogue::ShowIndex};  // not reached: every list has its row
}

std::unique_ptr<MovieSource> listMovies(const std::filesystem::path& database, ListName list,
                                        Destination destination) {
  ListPlan plan = planOf(list, destination);
  // The source reads only the columns of the chosen layout, in the order of the plan's index.
  return std::make_unique<ColumnMovies>(database, plan.index, plan.format.layout);
}

ReportJob::ReportJob(platform::ByteSink& sink, Destination destination, JobTexts texts)
    : destination_(destination), texts_(std::move(texts)), out_(sink, lineWidth(destination)) {}

PageTexts ReportJob::pageTexts() const {
  PageTexts texts;
  texts.title = titleLine(texts_.libraryName);
  texts.date = dateText(texts_.date);
  // Files get an empty margin, so header and movie lines start at column 0.
  texts.margin = destination_ == Destination::Printer ? PrinterMargin : "";
  return texts;
}

RunEnd ReportJob::list(ListName list, MovieSource& movies, platform::ProgressSink& progress) {
  // The run writes into the job's shared output and updates `previousType_` through its reference.
  ReportRun run(out_, planOf(list, destination_).format, pageTexts(), previousType_);
  // Set-up codes go out before page 1's header, and only on the printer.
  if (destination_ == Destination::Printer) run.sendSetup(texts_.codes);
  run.firstPage();
  // On Stop, `stop` ejects the page on the printer, sends the reset codes and flushes; the caller
  // must not call `endList` afterwards.
  if (sendMovies(movies, run, progress) == RunEnd::Stopped) {
    stop();
    return RunEnd::Stopped;
  }
  return RunEnd::Done;
}

void ReportJob::endList(std::int64_t movieRows) {
  sendClosingLine(out_, movieRows);
  out_.pageEject();
  // `endTypes` sends the reset codes on the printer and flushes the buffered bytes.
  endTypes();
}

RunEnd ReportJob::typePass(const std::string& type, store::Table& movies,
                           platform::ProgressSink& progress) {
  PageTexts texts = pageTexts();
  texts.typeHeading = typeHeadingLine(type);
  ReportRun run(out_, planOf(ListName::Type, destination_).format, std::move(texts), previousType_);
  if (destination_ == Destination::Printer) run.sendSetup(texts_.codes);
  run.firstPage();
  // The table must already sit on the type's first movie. MoviesOfType ends at the first movie of
  // another type, which it reads and drops.
  TableMovies table(movies);
  MoviesOfType source(table, type);
  if (sendMovies(source, run, progress) == RunEnd::Stopped) {
    stop();
    return RunEnd::Stopped;
  }
  // For 7 movies of type "Drama " this prints "     You Have 7 Drama Movies": `plainNumber`
  // supplies the blanks around the 7.
  out_.endLine();
  out_.item("     You Have");
  out_.item(plainNumber(run.movies()));
  out_.item(platform::trimBoth(type));
  out_.item(" Movies");
  out_.endLine();
  out_.pageEject();
  // Each pass flushes its own bytes; the reset codes wait for `endTypes` after the last pass.
  out_.flush();
  return RunEnd::Done;
}

void ReportJob::loanList(LoanSelection selection, const std::vector<LoanEntry>& loans) {
  PageTexts texts = pageTexts();
  texts.typeHeading = loanHeadingLine(selection);
  const ReportFormat& format =
      destination_ == Destination::Printer ? formats::LoanPrinter : formats::LoanFile;
  ReportRun run(out_, format, std::move(texts), previousType_);
  if (destination_ == Destination::Printer) run.sendSetup(texts_.codes);
  run.firstPage();
  std::string margin = destination_ == Destination::Printer ? std::string(PrinterMargin) : "";
  for (const LoanEntry& loan : loans) {
    sendLoan(out_, margin, loan);
    // Each loan line counts toward the page limit, as a movie would.
    run.rowSent();
  }
  sendLoanClosingLine(out_, selection, static_cast<std::int64_t>(loans.size()));
  out_.pageEject();
  endTypes();
}

void ReportJob::endTypes() {
  // Files get no reset line, only the flush.
  if (destination_ == Destination::Printer) out_.line(texts_.codes.reset);
  out_.flush();
}

// A stopped printer job ends its page and leaves the printer as the reset codes set it.
void ReportJob::stop() {
  // In a file a stop only flushes, with no form feed.
  if (destination_ == Destination::Printer) out_.pageEject();
  endTypes();
}

}  // namespace reelbase::reports
