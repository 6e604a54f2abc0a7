/*
 * Maps names such as "A:NAME" to files in the directories set for drives A and B. resolve checks
 * the name and takes off the drive letter, and directoryOf checks that the drive's directory is
 * set and exists.
 */
#include "platform/device/drives.h"

#include "platform/base/runtime_error.h"
#include "platform/base/text.h"

namespace reelbase::platform {

std::filesystem::path Drives::directoryOf(char drive, const std::string& name) const {
  bool isA = drive == 'A';
  // Only uppercase letters pass; resolve upper-cases the letter before calling here.
  if (!isA && drive != 'B') throw RuntimeError(error::PathNotFound, name, "no such drive");
  const std::string& directory = isA ? settings_.driveA : settings_.driveB;
  const char* variable = isA ? "REELBASE_DRIVE_A" : "REELBASE_DRIVE_B";
  bool set = isA ? settings_.driveASet : settings_.driveBSet;
  if (directory.empty()) {
    throw RuntimeError(error::DiskNotReady, name,
                       std::string(variable) + (set ? " is empty" : " is not set"));
  }
  std::error_code ignored;
  // The error_code form makes a directory that cannot be examined count as not ready instead of
  // throwing.
  if (!std::filesystem::is_directory(directory, ignored)) {
    throw RuntimeError(error::DiskNotReady, name, "no directory " + directory);
  }
  return directory;
}

std::filesystem::path Drives::resolve(std::string_view name) const {
  std::string text(name);
  if (text.size() < 2 || text[1] != ':') throw RuntimeError(error::PathNotFound, text, "no drive");
  std::string file = text.substr(2);
  if (file.empty() || file == "." || file == ".." || file.find('/') != std::string::npos) {
    throw RuntimeError(error::PathNotFound, text, "not a plain file name");
  }
  // For "b:report.txt" the letter becomes 'B' and the result is drive B's directory /
  // "report.txt".
  return directoryOf(upperAscii(text.substr(0, 1)).front(), text) / file;
}

}  // namespace reelbase::platform
