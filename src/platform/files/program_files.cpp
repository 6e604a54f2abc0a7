#include "platform/files/program_files.h"

#include <string>

#include "platform/base/text.h"

namespace reelbase::platform {

namespace {

// Every REELBASE.* name, visible or hidden (a temporary file beside one of them).
constexpr std::array<std::string_view, 2> OwnPrefixes = {"REELBASE.", ".REELBASE."};
constexpr std::string_view DriverExtension = ".PRD";

}  // namespace

bool isProgramFileName(std::string_view name) {
  std::string file = upperAscii(std::filesystem::path(name).filename().string());
  for (auto prefix : OwnPrefixes) {
    if (file.starts_with(prefix)) return true;
  }
  return file.size() > DriverExtension.size() && file.ends_with(DriverExtension);
}

bool isOwnFile(const std::filesystem::path& name, const std::filesystem::path& base) {
  namespace fs = std::filesystem;
  if (isProgramFileName(name.string())) return true;
  std::error_code error;
  fs::path target = fs::weakly_canonical(name.is_absolute() ? name : base / name, error);
  if (error) return false;
  // A name ending in "/" or "/.." names a directory, which no output replaces.
  return isProgramFileName(target.filename().string());
}

}  // namespace reelbase::platform
