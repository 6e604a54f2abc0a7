/*
 * Runs the "report loans" subcommand: it reads the options after "loans", gathers the loan entries
 * for the chosen selection from the catalogue, and then writes the loan list either to the printer
 * or to a file or standard output. The parser refuses -o together with --printer, so only one
 * destination is ever chosen. The loans are read before the workspace is closed, and only then is
 * any output opened. The printer path also needs the printer codes and at least one loan, while
 * the file path writes the list even when it is empty.
 */
#include "cli/loan_report.h"

#include <optional>
#include <string>

#include "cli/output.h"
#include "platform/printer/printer.h"
#include "reports/engine/list_engine.h"
#include "reports/engine/loan_entries.h"
#include "reports/engine/print_request.h"
#include "reports/engine/report_inputs.h"
#include "platform/sinks/sinks.h"
#include "reports/engine/whole_report.h"

namespace reelbase::cli {

namespace {

// Defaults to the open loans, written to standard output unless -o names a file.
struct LoanReportArguments {
  reports::LoanSelection selection = reports::LoanSelection::Open;
  bool printer = false;
  std::optional<std::string> file;
};

// The arguments after "loans".
LoanReportArguments parse(const std::vector<std::string>& arguments) {
  LoanReportArguments parsed;
  // Starts at 1 because arguments[0] is the word "loans" itself, which reportCommand checked
  // before dispatching here.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--history") {
      parsed.selection = reports::LoanSelection::History;
    } else if (argument == "--printer") {
      parsed.printer = true;
    } else if (argument == "-o") {
      // The pre-increment moves onto the file name; with ["loans", "-o"], i becomes 2, which
      // equals the size, so there is no name.
      if (++i == arguments.size()) throw UsageError("report: -o needs a file name");
      if (parsed.file) throw UsageError("report: -o given twice");
      parsed.file = arguments[i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("report: unknown option " + argument);
    } else {
      throw UsageError("report: unexpected argument \"" + argument + "\"");
    }
  }
  // Checked after the loop, so the conflict is found whichever option comes first.
  if (parsed.printer && parsed.file) {
    throw UsageError("report: -o and --printer exclude each other");
  }
  return parsed;
}

}  // namespace

ExitStatus loanReportCommand(Invocation& invocation) {
  auto arguments = parse(invocation.arguments);
  Workspace& workspace = invocation.workspace;
  requireCatalogue(workspace);
  // The name is refused before the catalogue is read or anything is written.
  if (arguments.file) refuseOwnFile(*arguments.file);
  // The third member, the printer codes, stays empty unless the printer path fills it in.
  reports::JobTexts texts{reports::readLibraryName(workspace), workspace.clock.today(), {}};
  // The same date that heads the report is passed in, so the selection is made as of today.
  auto loans = reports::loanEntries(workspace.database, texts.date, arguments.selection);
  // From here on, only the entries already held in loans and texts are used.
  workspace.closeAll();
  if (arguments.printer) {
    auto codes = reports::readPrinterCodes(workspace);
    // A missing printer choice is refused before any printer is opened.
    if (!codes) {
      throw reports::ReportRefused(reports::Refusal::NoPrinter,
                                    "no printer has been chosen yet (REELBASE.PRN is missing)");
    }
    // An empty list is refused only when printing; the file path still writes an empty list.
    if (loans.empty()) throw reports::ReportRefused(reports::Refusal::NoLoans,
                                    "there are no loans in REELBASE.DB to print");
    texts.codes = *codes;
    auto printer = platform::openPrinter(reports::printRequest(workspace, texts.codes, nullptr));
    platform::PrinterSink sink(*printer);
    reports::ReportJob(sink, reports::Destination::Printer, texts)
        .loanList(arguments.selection, loans);
    // The printer's result is reported only after the whole list has gone into the sink.
    tellPrinted(invocation.streams, printer->finish());
    return Done;
  }
  auto output = openOutput(arguments.file, invocation.streams);
  reports::ReportJob(*output, reports::Destination::File, texts)
      .loanList(arguments.selection, loans);
  // Called only after the whole list is written, so a named file takes its place only when
  // complete.
  output->commit();
  return Done;
}

}  // namespace reelbase::cli
