#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/context.h"

// What Backup and Restore share: the question for drive A: or B:, where a drive's files are,
// and the progress window shown while files are copied.
namespace reelbase::settings {

struct Drive {
  char letter;
  std::string name() const { return std::string(1, letter) + ":"; }
};

// Asks `firstLine` followed by "Drive A: or Drive B:" with the buttons "A:", "B:" and "Quit";
// "Quit" or Escape answers nothing.
std::optional<Drive> askDrive(Context& ctx, std::string_view firstLine);

// The directory that stands for the drive; a drive that is not ready is a run-time error ("Disk
// not ready.").
std::filesystem::path driveDirectory(Context& ctx, const Drive& drive);

// Window 1 titled `title` with `line` centred on its second row (the copy closes it).
void showCopyProgress(Context& ctx, std::string_view title, const std::string& line);

}  // namespace reelbase::settings
