/*
 * Holds two checks the subcommands share. requireCatalogue refuses a workspace without the
 * catalogue file. existingDirectory turns a name into an absolute directory, or into a JobFailed
 * that says why not.
 */
#include "cli/invocation.h"

#include "platform/files/program_files.h"

namespace reelbase::cli {

void requireCatalogue(const Workspace& workspace) {
  if (!workspace.directory.exists(platform::CatalogueFile))
    throw JobFailed((workspace.directory.root() / platform::CatalogueFile).string() +
                    ": no catalogue here (start reelbase in this directory to create one, or "
                    "name its directory with --dir)");
}

std::filesystem::path existingDirectory(const std::filesystem::path& given,
                                        const std::string& shown) {
  namespace fs = std::filesystem;
  if (given.empty()) throw JobFailed(shown + ": no directory is named");
  std::error_code error;
  fs::path directory = fs::absolute(given, error);
  // The message follows the first error met: the name is too long, or there is no permission. A
  // path that exists but is not a directory (a regular file, for example) gives "not a directory";
  // anything else gives "no such directory".
  if (!error && fs::is_directory(directory, error)) return directory;
  if (error == std::errc::filename_too_long) throw JobFailed(shown + ": the name is too long");
  if (error == std::errc::permission_denied)
    throw JobFailed(shown + ": no permission to look there");
  if (!error && fs::exists(directory, error)) throw JobFailed(shown + ": not a directory");
  throw JobFailed(shown + ": no such directory");
}

}  // namespace reelbase::cli
