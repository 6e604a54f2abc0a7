/*
 * Runs export. It refuses more than one argument, or one that looks like an option (a lone "-"
 * passes), and requires a catalogue. It then opens the named output through openOutput and writes
 * the movies into it, with progress on a terminal's standard error. The output is committed only
 * after exportMovies returns, and any changed-values line goes to standard error.
 */
#include "cli/output.h"
#include "cli/subcommands.h"
#include "cli/terminal_progress.h"
#include "export/movie_export.h"
#include "platform/base/shown_text.h"

namespace reelbase::cli {

// export [FILE|-]
ExitStatus exportCommand(Invocation& invocation) {
  const auto& arguments = invocation.arguments;
  if (arguments.size() > 1) throw UsageError("export takes one file name at most");
  if (!arguments.empty() && arguments[0].size() > 1 && arguments[0][0] == '-')
    throw UsageError("export: unknown option " + platform::shownText(arguments[0]));
  std::optional<std::string> name;
  if (!arguments.empty()) name = arguments[0];

  requireCatalogue(invocation.workspace);
  auto output = openOutput(name, invocation.streams);
  TerminalProgress progress(invocation.streams.errorsFd, invocation.streams.errorsOnTerminal);
  auto result = exporting::exportMovies(invocation.workspace, *output, progress);
  output->commit();
  if (auto line = exporting::changedValuesLine(result); !line.empty())
    invocation.streams.errors << "reelbase: " << line << "\n";
  return Done;
}

}  // namespace reelbase::cli
