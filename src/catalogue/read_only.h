#pragma once

#include "platform/context.h"

namespace reelbase::catalogue {

// When the catalogue cannot be changed (REELBASE.DB or its directory read-only): says so and
// returns true, before the user types anything. Otherwise it shows nothing and returns false.
bool reportReadOnly(Context& ctx);

}  // namespace reelbase::catalogue
