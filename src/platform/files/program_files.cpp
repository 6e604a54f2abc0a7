#include "platform/files/program_files.h"

#include <array>
#include <filesystem>
#include <string>

#include "platform/base/text.h"

namespace reelbase::platform {

namespace {

// The catalogue, the files SQLite keeps beside it, and the settings files.
constexpr std::array<std::string_view, 7> OwnNames = {
    "REELBASE.DB",  "REELBASE.DB-JOURNAL", "REELBASE.DB-WAL", "REELBASE.DB-SHM",
    "REELBASE.CFG", "REELBASE.NAM",        "REELBASE.PRN",
};
constexpr std::string_view DriverExtension = ".PRD";

}  // namespace

bool isProgramFileName(std::string_view name) {
  std::string file = upperAscii(std::filesystem::path(name).filename().string());
  for (auto own : OwnNames) {
    if (file == own) return true;
  }
  return file.size() > DriverExtension.size() && file.ends_with(DriverExtension);
}

}  // namespace reelbase::platform
