/*
 * Runs import. It parses the options, brings capitals up to date for a real run, and opens the
 * file or standard input. It then builds an ImportPlan from the heading and --map, and lets
 * runImport read the rows, store them unless this is a dry run, and report each refused row on
 * standard error as it is met. Afterwards the count and detail lines go to standard output.
 * Refused rows without --skip-bad end with exit status 1.
 */
#include <unistd.h>

#include "cli/subcommands.h"
#include "cli/terminal_progress.h"
#include "import/import.h"
#include "import/summary_text.h"
#include "model/capitals_update.h"
#include "platform/base/runtime_error.h"
#include "platform/base/shown_text.h"
#include "platform/files/unique_fd.h"

namespace reelbase::cli {

namespace {

namespace fs = std::filesystem;

struct ImportArguments {
  std::string file;
  bool dryRun = false;
  bool skipBad = false;
  bool cut = false;
  std::optional<std::string> map;
};

// Options may stand before or after the file name. A lone "-" is the file (standard input), a
// second name is refused, and a later --map replaces an earlier one.
ImportArguments parseImport(const std::vector<std::string>& arguments) {
  ImportArguments parsed;
  std::optional<std::string> file;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--dry-run") {
      parsed.dryRun = true;
    } else if (argument == "--skip-bad") {
      parsed.skipBad = true;
    } else if (argument == "--cut") {
      parsed.cut = true;
    } else if (argument == "--map") {
      // The value after --map is taken even when it begins with "-".
      if (++i == arguments.size()) throw UsageError("import: --map needs COLUMN=VALUE,...");
      parsed.map = arguments[i];
    } else if (argument.starts_with("--map=")) {
      parsed.map = argument.substr(6);
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("import: unknown option " + platform::shownText(argument));
    } else if (file) {
      throw UsageError("import takes one file name");
    } else {
      file = argument;
    }
  }
  if (!file) throw UsageError("import: a file name (or - for standard input) is missing");
  parsed.file = *file;
  return parsed;
}

std::vector<std::string> columnNames(const importer::FileLayout& layout) {
  std::vector<std::string> names;
  for (std::size_t column = 0; column < layout.headings.size(); ++column) {
    names.push_back(importer::columnName(layout.headings, column));
  }
  return names;
}

// The input, read once: standard input for "-", otherwise the file (a FIFO or a pipe's name as
// well).
importer::ImportInput openInput(const std::string& file, const std::string& name, int input) {
  // For "-" the standard input descriptor is duplicated, so the UniqueFd handed to SourceText
  // holds a descriptor of its own. A failing dup is reported as the input not being readable.
  if (file != "-") return importer::ImportInput(importer::SourceText(fs::path(file), name));
  int copy = ::dup(input);
  if (copy < 0) throw JobFailed(name + ": cannot be read");
  return importer::ImportInput(importer::SourceText(platform::UniqueFd(copy), name));
}

importer::ImportPlan planOf(const ImportArguments& arguments, importer::ImportInput& input,
                            const std::string& name) {
  // The heading is read first, because the plan and the mapping are worked out from its columns.
  auto plan = importer::planFor(input.readHeading());
  plan.layout.file = arguments.file;
  plan.cut = arguments.cut;
  // An input without a heading line has no columns and is refused before --map is looked at.
  if (plan.layout.headings.empty()) throw JobFailed(name + ": the file is empty");
  if (arguments.map) {
    // A --map that does not fit the headings is a usage error (exit status 2), while a missing
    // title column is a failed job (exit status 1).
    if (auto wrong = importer::applyMapText(*arguments.map, plan.layout.headings, plan.mapping))
      throw UsageError("import: --map: " + *wrong);
  }
  if (!importer::mapsTitle(plan.mapping)) {
    throw JobFailed(name + ": no column holds the titles; the columns are " +
                    platform::shownList(columnNames(plan.layout)) +
                    " (give one with --map \"COLUMN=Title\")");
  }
  return plan;
}

// All lines go out in one write, whose result is ignored.
void writeLines(Streams& streams, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  (void)platform::writeAll(streams.output, text);
}

}  // namespace

// import FILE|- [--dry-run] [--skip-bad] [--cut] [--map "COLUMN=VALUE,..."]
ExitStatus importCommand(Invocation& invocation) {
  ImportArguments arguments = parseImport(invocation.arguments);
  requireCatalogue(invocation.workspace);
  // Used in every message about the input.
  std::string name = arguments.file == "-" ? "standard input" : platform::shownText(arguments.file);
  // Duplicates are found by today's capitals: a catalogue written before is brought up to date
  // first, as the screen does on start (a dry run writes nothing).
  if (!arguments.dryRun) catalogue::updateCapitalsOnce(invocation.workspace.database);
  auto& errors = invocation.streams.errors;
  importer::ImportResult run;
  importer::ImportPlan plan;
  // A line that counts the rows on a terminal; nothing when standard error is a pipe or a file.
  TerminalProgress progress(invocation.streams.errorsFd, invocation.streams.errorsOnTerminal);
  // Only FileRefused is turned into a JobFailed that names the input; other errors pass on to
  // runCommandLine.
  try {
    auto input = openInput(arguments.file, name, invocation.streams.input);
    plan = planOf(arguments, input, name);
    plan.today = invocation.workspace.clock.today();
    // A dry run stores nothing. Without --skip-bad, refusedStopsAll is set, and each refusal is
    // written to standard error as soon as it is met.
    importer::ImportOptions options{
        .store = !arguments.dryRun,
        .refusedStopsAll = !arguments.skipBad,
        .refusals =
            [&](const importer::Refusal& refusal) {
              errors << name << ": " << importer::refusalLine(refusal) << "\n";
            },
        .progress = &progress,
    };
    run = importer::runImport(invocation.workspace.database, plan, input, options);
  } catch (const importer::FileRefused& refused) {
    throw JobFailed(name + ": " + refused.what());
  }
  // What the file holds, then what was stored when the movies were committed.
  std::vector<std::string> lines = {importer::countsLine(run.counts)};
  for (const auto& line : importer::detailLines(run.counts, plan.cut)) lines.push_back(line);
  // The added line appears only when runImport reports that the movies were stored.
  if (run.stored) lines.push_back(importer::addedLine(run.counts));
  writeLines(invocation.streams, lines);
  // The counts are written before this check, so a failed run still shows what the file held. For
  // example, 3 refused rows give "3 rows refused" and one gives "1 row refused".
  if (run.counts.refused > 0 && !arguments.skipBad) {
    errors << "reelbase: " << name << ": " << run.counts.refused
           << (run.counts.refused == 1 ? " row" : " rows")
           << " refused, nothing imported (--skip-bad imports the other rows)\n";
    return Failed;
  }
  return Done;
}

}  // namespace reelbase::cli
