#pragma once

#include <string>

#include "import/import.h"
#include "platform/kit/kit.h"

// The mapping step: each column of the file with its first values and the movie value it goes
// to, changed with the keys (Up and Down choose a column, Left and Right its value).
namespace reelbase::importer::dialogs {

// False when the user leaves the import (Escape or Cancel). Accepting needs a title column.
bool chooseColumns(kit::Kit& kit, const std::string& fileName, const FileLayout& layout,
                   Mapping& mapping);

}  // namespace reelbase::importer::dialogs
