#pragma once

#include <string>

#include "platform/kit/kit.h"
#include "platform/store/table_store.h"

namespace reelbase::catalogue {

// Keeps Types in step for Add and Edit (keepType); a full Types is said in a message box.
std::string keepTypeInStep(kit::Kit& kit, store::Table& types, const std::string& type);

}  // namespace reelbase::catalogue
