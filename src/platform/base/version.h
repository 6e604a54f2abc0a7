#pragma once

#include <string_view>

namespace reelbase::platform {

// The program's version, as the start-up message and `reelbase --version` show it.
inline constexpr std::string_view ProgramVersion = "2.5";

}  // namespace reelbase::platform
