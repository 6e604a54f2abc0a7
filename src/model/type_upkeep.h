#pragma once

#include <cstdint>
#include <string>

#include "platform/store/table_store.h"

// Keeps Types in step with the movies: a type that is not yet known is added, unless the table
// already holds the largest number of types it may.
namespace reelbase::catalogue {

inline constexpr std::int64_t MaxTypes = 3000;

// The type a movie gets, and whether Types was full so that it got another one.
struct KeptType {
  std::string type;
  bool limited = false;
};

// Adds `type` (in capitals) to Types when it is missing. When Types is full it adds nothing and
// gives the first type of Types instead (limited); otherwise it gives `type`.
KeptType keepType(store::Table& types, const std::string& type);

}  // namespace reelbase::catalogue
