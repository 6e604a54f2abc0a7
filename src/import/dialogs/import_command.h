#pragma once

#include "platform/context.h"

// Utilities, Import: movies from a CSV file, shown before they are added.
namespace reelbase::importer::dialogs {

void importMovies(Context& ctx);

}  // namespace reelbase::importer::dialogs
