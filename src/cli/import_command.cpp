#include <unistd.h>

#include <cstdlib>

#include "cli/subcommands.h"
#include "import/import.h"
#include "import/summary_text.h"
#include "platform/base/runtime_error.h"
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
      if (++i == arguments.size()) throw UsageError("import: --map needs COLUMN=VALUE,...");
      parsed.map = arguments[i];
    } else if (argument.starts_with("--map=")) {
      parsed.map = argument.substr(6);
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("import: unknown option " + argument);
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

// Standard input kept in a temporary file while the import reads it: the file is read more
// than once (its encoding, the summary, the store pass).
class SpooledInput {
 public:
  SpooledInput() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/reelbase-import-XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) throw JobFailed("standard input: cannot make a temporary file");
    path_ = pattern;
    platform::UniqueFd out(fd);
    char buffer[1 << 16];
    for (;;) {
      ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) throw JobFailed("standard input: cannot be read");
      if (platform::writeAll(out.get(), std::string_view(buffer, static_cast<std::size_t>(got))) !=
          0)
        throw JobFailed("standard input: the temporary file cannot be written");
    }
  }
  ~SpooledInput() { ::unlink(path_.c_str()); }
  SpooledInput(const SpooledInput&) = delete;
  SpooledInput& operator=(const SpooledInput&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string columnList(const importer::FileLayout& layout) {
  std::string list;
  for (std::size_t column = 0; column < layout.headings.size(); ++column) {
    list += (column ? ", " : "") + importer::columnName(layout.headings, column);
  }
  return list;
}

importer::ImportPlan planOf(const ImportArguments& arguments, const fs::path& file,
                            const std::string& name) {
  auto plan = importer::planFor(importer::inspectFile(file));
  plan.cut = arguments.cut;
  if (plan.layout.headings.empty()) throw JobFailed(name + ": the file is empty");
  if (arguments.map) {
    if (auto wrong = importer::applyMapText(*arguments.map, plan.layout.headings, plan.mapping))
      throw UsageError("import: --map: " + *wrong);
  }
  if (!importer::mapsTitle(plan.mapping)) {
    throw JobFailed(name + ": no column holds the titles; the columns are " +
                    columnList(plan.layout) + " (give one with --map \"COLUMN=Title\")");
  }
  return plan;
}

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
  std::optional<SpooledInput> input;
  fs::path file = arguments.file;
  std::string name = arguments.file;
  if (arguments.file == "-") {
    input.emplace();
    file = input->path();
    name = "standard input";
  }
  auto plan = planOf(arguments, file, name);
  plan.today = invocation.workspace.clock.today();
  auto& errors = invocation.streams.errors;
  auto run = importer::runImport(invocation.workspace.database, plan, arguments.skipBad,
                                 arguments.dryRun, [&](const importer::Refusal& refusal) {
                                   errors << name << ": " << importer::refusalLine(refusal) << "\n";
                                 });
  std::vector<std::string> lines = {importer::countsLine(run.summary)};
  for (const auto& line : importer::detailLines(run.summary, plan.cut)) lines.push_back(line);
  if (run.stored) lines.push_back(importer::addedLine(*run.stored));
  writeLines(invocation.streams, lines);
  if (run.summary.refused > 0 && !arguments.skipBad) {
    errors << "reelbase: " << name << ": " << run.summary.refused
           << (run.summary.refused == 1 ? " row" : " rows")
           << " refused, nothing imported (--skip-bad imports the other rows)\n";
    return Failed;
  }
  return Done;
}

}  // namespace reelbase::cli
