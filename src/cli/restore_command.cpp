/*
 * Runs "restore": it takes one backup directory and an optional --yes, checks that the directory
 * exists, closes the workspace, and plans the restore from the backup into the catalogue's
 * directory. A backup that cannot be used is refused with its reasons and cause on the error
 * stream. Otherwise the comparison is shown and, unless --yes was given, the user must answer yes
 * before restoreFromBackup runs and its notice is printed. A refusal and a declined question both
 * end in Failed with nothing changed.
 */
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/subcommands.h"
#include "platform/base/shown_text.h"
#include "platform/files/unique_fd.h"
#include "restore/restore.h"
#include "restore/restore_text.h"

namespace reelbase::cli {

namespace {

namespace fs = std::filesystem;

struct RestoreArguments {
  std::string directory;
  bool yes = false;
};

RestoreArguments parseRestore(const std::vector<std::string>& arguments) {
  RestoreArguments parsed;
  // Tracks whether a directory was given, so a second one is refused even when the first was an
  // empty string.
  bool named = false;
  for (const auto& argument : arguments) {
    if (argument == "--yes" || argument == "-y") {
      parsed.yes = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("restore: unknown option " + platform::shownText(argument));
    } else if (named) {
      throw UsageError("restore takes one directory");
    } else {
      parsed.directory = argument;
      named = true;
    }
  }
  if (!named) throw UsageError("restore needs the directory that holds the backup");
  return parsed;
}

// All the lines go out in one write; a failed write is ignored.
void writeLines(int fd, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  (void)platform::writeAll(fd, text);
}

// One line of standard input (without its end); nothing at the end of the input.
std::optional<std::string> readLine(int fd) {
  std::string line;
  char c = 0;
  ssize_t got = 0;
  while ((got = ::read(fd, &c, 1)) == 1 && c != '\n') line += c;
  // A zero or negative result means end of input or an error. A last line without a newline is
  // still returned, and an empty line gives "", which is not a yes.
  if (got <= 0 && line.empty()) return std::nullopt;
  return line;
}

bool answeredYes(Streams& streams, const restore::RestorePlan& plan) {
  std::string prompt;
  for (const auto& line : restore::text::question(plan))
    prompt += (prompt.empty() ? "" : " ") + line;
  (void)platform::writeAll(streams.output, prompt + " [y/N] ");
  auto answer = readLine(streams.input);
  // The end of input counts as a no.
  if (!answer) return false;
  std::string word;
  // Every space is dropped and the letters are lowercased, so " Y e s " reads as "yes".
  for (char c : *answer) {
    if (!std::isspace(static_cast<unsigned char>(c))) word += static_cast<char>(std::tolower(c));
  }
  return word == "y" || word == "yes";
}

}  // namespace

// restore DIR [--yes]
ExitStatus restoreCommand(Invocation& invocation) {
  auto arguments = parseRestore(invocation.arguments);
  auto& streams = invocation.streams;
  fs::path directory =
      existingDirectory(arguments.directory, platform::shownText(arguments.directory));

  auto& workspace = invocation.workspace;
  // The workspace is closed before the catalogue's files are compared and replaced.
  workspace.closeAll();
  auto plan = restore::planRestore(workspace.directory.root(), directory,
                                   (fs::path(arguments.directory) / "").string());
  const std::string where = platform::shownText(arguments.directory);
  if (plan.verdict != restore::BackupVerdict::Usable) {
    for (const auto& line : restore::text::refusal(plan, where)) {
      streams.errors << "reelbase: " << line << "\n";
    }
    streams.errors << "reelbase: (" << plan.cause << ")\n";
    return Failed;
  }
  auto comparison = restore::text::comparison(plan, where);
  // The empty line separates the comparison from the question that follows.
  comparison.push_back("");
  writeLines(streams.output, comparison);
  if (!arguments.yes && !answeredYes(streams, plan)) {
    streams.errors << "reelbase: Nothing was changed.\n";
    return Failed;
  }
  writeLines(streams.output, restore::text::notice(restore::restoreFromBackup(plan), where));
  return Done;
}

}  // namespace reelbase::cli
