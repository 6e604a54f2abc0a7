#include "cli/invocation.h"

namespace reelbase::cli {

void requireCatalogue(const Workspace& workspace) {
  if (!workspace.directory.exists("REELBASE.DB"))
    throw JobFailed((workspace.directory.root() / "REELBASE.DB").string() +
                    ": no catalogue here (start reelbase in this directory to create one, or "
                    "name its directory with --dir)");
}

}  // namespace reelbase::cli
