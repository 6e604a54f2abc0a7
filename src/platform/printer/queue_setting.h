#pragma once

#include <string>
#include <string_view>

#include "platform/files/directory.h"
#include "platform/files/program_files.h"

namespace reelbase::platform {

// REELBASE.DST: the CUPS queue the user chose in the printer options, one quoted text line.
// Missing or empty: CUPS's default queue.
std::string readChosenQueue(const Directory& directory);
// Replaces the file atomically; an empty name goes back to CUPS's default.
void writeChosenQueue(const Directory& directory, std::string_view queue);

}  // namespace reelbase::platform
