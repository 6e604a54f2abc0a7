#pragma once

#include <string_view>

#include "model/catalogue_tables.h"
#include "platform/context.h"

namespace reelbase::catalogue {

// When Movies has no rows: shows `notice`, closes all files, redraws the whole screen and
// returns true. Otherwise it changes nothing and returns false.
bool reportEmptyCollection(Context& ctx, const CatalogueTables& tables, std::string_view notice);

}  // namespace reelbase::catalogue
