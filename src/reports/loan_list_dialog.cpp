/*
 * Asks whether to list the open loans or the whole loan history and collects the entries once.
 * When there are any, it asks whether to use the printer or a file. Both routes build a ReportJob
 * directly from the library name, today's date and the printer codes, without the whole-list
 * preparation, and call its loanList. The printer route needs saved printer codes and shows the
 * printing window while the job runs. The file route asks for a name and closes every window at
 * the end.
 */
#include <string_view>

#include "platform/files/output_file.h"
#include "reports/engine/loan_entries.h"
#include "reports/engine/report_inputs.h"
#include "platform/sinks/sinks.h"
#include "reports/list_printer.h"
#include "reports/list_routes.h"
#include "reports/messages.h"
#include "reports/reports.h"
#include "reports/windows.h"

// Reports, Loan List: which loans (the open ones or the whole history), then the printer or a
// file, through the lists' engine.
namespace reelbase::reports {

namespace {

// The buttons of the two choices, counted from 0 ("Done" is the third).
enum Answer : std::size_t { First = 0, Second = 1 };

constexpr std::string_view LoanChoice =
    "This option allows you to print a list of|the movies you have lent.|"
    "Which loans would you like to list???|";
constexpr std::string_view RouteChoice =
    "Would you like to print the list|or write it to a file???|";
constexpr std::string_view NoLoans = "There are no loans to list.|";

std::optional<std::size_t> choose(Context& ctx, std::string_view text, std::string_view first,
                                  std::string_view second) {
  return ctx.kit.chooseButton(kit::PrintMode::Centre, text, kit::WideBox, first, second, "Done");
}

void printLoans(Context& ctx, LoanSelection selection, const std::vector<LoanEntry>& loans) {
  std::string libraryName = readLibraryName(ctx);
  auto codes = readPrinterCodes(ctx);
  // Without saved printer codes the notice appears before any window has been opened, so there is
  // nothing to close.
  if (!codes) {
    notice(ctx, messages::NoPrinter);
    return;
  }
  openPrintingWindow(ctx);
  ListPrinter printer(ctx, *codes);
  ReportJob job(printer, Destination::Printer, JobTexts{libraryName, ctx.clock.today(), *codes});
  job.loanList(selection, loans);
  printer.finish(ctx);
  closePrintingWindow(ctx);
}

void writeLoans(Context& ctx, LoanSelection selection, const std::vector<LoanEntry>& loans) {
  auto fileName = askFileName(ctx);
  if (!fileName) return;
  std::string libraryName = readLibraryName(ctx);
  platform::OutputFile file(ctx.directory.pathOf(*fileName), *fileName);
  platform::FileSink sink(file);
  ReportJob job(sink, Destination::File, JobTexts{libraryName, ctx.clock.today(), {}});
  job.loanList(selection, loans);
  file.close();
  ctx.closeAll();
}

}  // namespace

void loanList(Context& ctx) {
  auto which = choose(ctx, LoanChoice, "Open", "History");
  // Escape gives an empty optional and Done gives 2. Both compare unequal to First and Second, so
  // either ends the command.
  if (which != First && which != Second) return;
  auto selection = which == First ? LoanSelection::Open : LoanSelection::History;
  auto loans = loanEntries(ctx.database, ctx.clock.today(), selection);
  // Windows left over from the choice are closed before any further box is shown.
  ctx.closeAll();
  if (loans.empty()) {
    notice(ctx, NoLoans);
    return;
  }
  // Escape is mapped to 2, the index of the Done button, so it lands in the default case together
  // with Done.
  switch (choose(ctx, RouteChoice, "Print", "File").value_or(Answer{2})) {
    case First:
      printLoans(ctx, selection, loans);
      break;
    case Second:
      writeLoans(ctx, selection, loans);
      break;
    default:
      break;
  }
}

}  // namespace reelbase::reports
