#include "cli/invocation.h"

#include "platform/files/program_files.h"

namespace reelbase::cli {

void requireCatalogue(const Workspace& workspace) {
  if (!workspace.directory.exists(platform::CatalogueFile))
    throw JobFailed((workspace.directory.root() / platform::CatalogueFile).string() +
                    ": no catalogue here (start reelbase in this directory to create one, or "
                    "name its directory with --dir)");
}

}  // namespace reelbase::cli
