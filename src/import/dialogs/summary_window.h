#pragma once

#include <string>

#include "import/import.h"
#include "platform/kit/kit.h"

// What the file holds, before anything is stored, and the question whether to add its movies.
namespace reelbase::importer::dialogs {

enum class SummaryAnswer { Add, CutLongValues, Leave };

SummaryAnswer showSummary(kit::Kit& kit, const std::string& fileName, const ImportCounts& counts,
                          bool cut);

}  // namespace reelbase::importer::dialogs
