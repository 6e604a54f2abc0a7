/*
 * Runs the backup subcommand. It takes exactly one directory argument and checks that a catalogue
 * exists and that the directory exists and differs from the program's own. backup::backUp then
 * copies the files, and the names it copied are printed. A full disk becomes a job failure saying
 * that the earlier copy is left as it was; other errors pass through unchanged.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "backup/backup.h"
#include "cli/subcommands.h"
#include "platform/base/runtime_error.h"
#include "platform/files/unique_fd.h"

namespace reelbase::cli {

namespace {

namespace fs = std::filesystem;

std::string directoryArgument(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw UsageError("backup needs the directory to copy into");
  for (const auto& argument : arguments) {
    // Options are checked before the count, so "backup -x dir" reports the unknown option; a lone
    // "-" counts as a directory name.
    if (argument.size() > 1 && argument[0] == '-')
      throw UsageError("backup: unknown option " + argument);
  }
  if (arguments.size() > 1) throw UsageError("backup takes one directory");
  return arguments[0];
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

// backup DIR
ExitStatus backupCommand(Invocation& invocation) {
  std::string where = directoryArgument(invocation.arguments);
  auto& workspace = invocation.workspace;
  requireCatalogue(workspace);
  fs::path directory = fs::absolute(where);
  if (!fs::is_directory(directory)) throw JobFailed(where + ": no such directory");
  // A backup into the program's own directory would put a copy of the catalogue in place of the
  // catalogue itself, under any program that has it open.
  std::error_code ignored;
  // When either path cannot be compared, the error is ignored and the directories count as
  // different.
  if (fs::equivalent(directory, workspace.directory.root(), ignored))
    throw JobFailed(where + ": this is the program's own directory; choose another for the backup");

  // The display name gets a trailing separator: "b" becomes "b/".
  backup::BackupTarget target{directory, (fs::path(where) / "").string()};
  std::vector<std::string> copied;
  try {
    copied = backup::backUp(workspace, target);
  } catch (const platform::RuntimeError& error) {
    if (error.code() != platform::error::DiskFull) throw;
    throw JobFailed(error.subject() + ": " + platform::errorMessage(error.code()) +
                    "; the backup is not complete, the earlier copy there is left as it was");
  }
  // The output lists every copied name after "Copied:", separated by commas.
  std::string text = "Backup to " + where + " is complete\nCopied: " + joined(copied) + "\n";
  (void)platform::writeAll(invocation.streams.output, text);
  return Done;
}

}  // namespace reelbase::cli
