#pragma once

#include <cstdint>
#include <string>

#include "platform/kit/kit.h"
#include "platform/store/table_store.h"

// Keeps Types in step with the movies: a type that is not yet known is added, unless the table
// already holds the largest number of types it may.
namespace reelbase::catalogue {

inline constexpr std::int64_t MaxTypes = 3000;

// Adds `type` (in capitals) to Types when it is missing. When Types is full it adds nothing,
// says so in a message box and returns the first type of Types, which Add and Edit give the
// movie instead; otherwise it returns `type`.
std::string keepTypeInStep(kit::Kit& kit, store::Table& types, const std::string& type);

}  // namespace reelbase::catalogue
