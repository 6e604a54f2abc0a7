#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace reelbase::platform {

// The directories standing for the floppy drives (REELBASE_DRIVE_A and REELBASE_DRIVE_B) and
// whether each variable is set at all.
struct DriveSettings {
  std::string driveA;
  bool driveASet = false;
  std::string driveB;
  bool driveBSet = false;
};

// Drives A: and B:. A drive whose variable is unset or empty, or whose directory does not exist,
// is not ready: run-time error 71 naming the file asked for.
class Drives {
 public:
  explicit Drives(DriveSettings settings) : settings_(std::move(settings)) {}

  // "A:NAME" (or "B:NAME", either case) is the file NAME in that drive's directory. NAME must
  // be a plain file name: a name without a drive, an empty name or one holding a "/" is
  // run-time error 76, Path not found.
  std::filesystem::path resolve(std::string_view name) const;

  // The directory of drive 'A' or 'B' when the drive is ready; `name` is used in errors.
  std::filesystem::path directoryOf(char drive, const std::string& name) const;

 private:
  DriveSettings settings_;
};

}  // namespace reelbase::platform
