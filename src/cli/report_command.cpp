/*
 * Runs "report": it passes "loans" on to the loan report; otherwise it maps the first word to a
 * list and reads the options and, for the type list, the type names. The steps then run in order:
 * check for the catalogue, refuse an own-file name, prepare the report, and only then open the
 * destination. The run goes into either a printer sink or an Output, with progress shown on the
 * error stream.
 */
#include <array>
#include <optional>

#include "cli/loan_report.h"
#include "cli/output.h"
#include "cli/subcommands.h"
#include "cli/terminal_progress.h"
#include "platform/base/shown_text.h"
#include "platform/sinks/sinks.h"
#include "reports/engine/print_request.h"
#include "reports/engine/whole_report.h"

namespace reelbase::cli {

namespace {

using reports::Destination;
using reports::ListName;

struct ListWord {
  std::string_view word;
  ListName list;
};

// "loans" has no row because reportCommand hands it off before parsing.
constexpr std::array<ListWord, 5> Lists = {{
    {"summary", ListName::Summary},
    {"complete", ListName::Complete},
    {"alpha-summary", ListName::AlphabeticalSummary},
    {"alpha-complete", ListName::AlphabeticalComplete},
    {"type", ListName::Type},
}};

struct ReportArguments {
  reports::ReportRequest request;
  std::optional<std::string> file;
};

// The word must match exactly, with case counting: "Summary" is refused.
ListName listNamed(const std::string& word) {
  for (const ListWord& list : Lists) {
    if (list.word == word) return list.list;
  }
  throw UsageError("report: unknown list \"" + platform::shownText(word) +
                   "\" (summary, complete, alpha-summary, alpha-complete, type or loans)");
}

ReportArguments parse(const std::vector<std::string>& arguments) {
  if (arguments.empty())
    throw UsageError(
        "report: which list? (summary, complete, "
        "alpha-summary, alpha-complete, type or loans)");
  ReportArguments parsed;
  // The list word must come first; everything after it is an option or a type name.
  parsed.request.list = listNamed(arguments[0]);
  bool printer = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-o") {
      if (++i == arguments.size()) throw UsageError("report: -o needs a file name");
      if (parsed.file) throw UsageError("report: -o given twice");
      parsed.file = arguments[i];
    } else if (argument == "--printer") {
      printer = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("report: unknown option " + platform::shownText(argument));
    } else if (parsed.request.list == ListName::Type) {
      parsed.request.types.push_back(argument);
    } else {
      throw UsageError("report: unexpected argument \"" + platform::shownText(argument) + "\"");
    }
  }
  // Checked after the loop, so either order of the two options is caught.
  if (printer && parsed.file) throw UsageError("report: -o and --printer exclude each other");
  if (parsed.request.list == ListName::Type && parsed.request.types.empty())
    throw UsageError("report type: name at least one movie type");
  // File covers standard output too; openOutput decides between them later.
  parsed.request.destination = printer ? Destination::Printer : Destination::File;
  return parsed;
}

void print(Invocation& invocation, const reports::ReportRequest& request,
           const reports::PreparedReport& prepared, platform::ProgressSink& progress) {
  auto printer = platform::openPrinter(
      reports::printRequest(invocation.workspace, prepared.texts.codes, nullptr));
  platform::PrinterSink sink(*printer);
  // Only a run that ends Done goes on to finish the printer and report where the job went.
  if (reports::runReport(invocation.workspace, request, prepared, sink, progress) !=
      reports::RunEnd::Done)
    return;
  tellPrinted(invocation.streams, printer->finish());
}

}  // namespace

// report LIST [TYPE...] [-o FILE | --printer]
ExitStatus reportCommand(Invocation& invocation) {
  if (!invocation.arguments.empty() && invocation.arguments[0] == "loans") {
    return loanReportCommand(invocation);
  }
  ReportArguments arguments = parse(invocation.arguments);
  requireCatalogue(invocation.workspace);
  const reports::ReportRequest& request = arguments.request;
  // Refused before the report is prepared, so a bad name costs no work.
  if (arguments.file) refuseOwnFile(*arguments.file);
  reports::PreparedReport prepared = reports::prepareReport(invocation.workspace, request);
  // Progress goes to the error stream, leaving standard output for the report bytes.
  TerminalProgress progress(invocation.streams.errorsFd, invocation.streams.errorsOnTerminal);
  if (request.destination == Destination::Printer) {
    print(invocation, request, prepared, progress);
    return Done;
  }
  auto output = openOutput(arguments.file, invocation.streams);
  reports::runReport(invocation.workspace, request, prepared, *output, progress);
  // The named file is replaced only once runReport has returned.
  output->commit();
  return Done;
}

}  // namespace reelbase::cli
