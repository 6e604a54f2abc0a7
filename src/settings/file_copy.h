#pragma once

#include <filesystem>
#include <string>

#include "platform/context.h"

namespace reelbase::settings {

// Copies a file byte for byte for the printer selection. A failing open, read or write is a
// run-time error; the destination is replaced atomically and is never left half-written. Ends
// by closing window 1.
void copyFile(Context& ctx, const std::filesystem::path& source,
              const std::filesystem::path& destination, const std::string& destinationName);

}  // namespace reelbase::settings
