/*
 * Maps run-time error codes to message texts and builds the one-line report shown for a
 * RuntimeError. The constructor takes what() from errorMessage, so the code alone decides the
 * message. Subject and cause are kept apart and joined only in the report.
 */
#include "platform/base/runtime_error.h"

#include <map>

namespace reelbase::platform {

RuntimeError::RuntimeError(int code, std::string subject, std::string cause)
    : std::runtime_error(errorMessage(code)),
      code_(code),
      subject_(std::move(subject)),
      cause_(std::move(cause)) {}

std::string errorMessage(int code) {
  // Built once, on the first call. Any code that is not listed gives "Unprintable error".
  static const std::map<int, std::string> messages = {
      {error::IllegalFunctionCall, "Illegal function call"},
      {error::Overflow, "Overflow"},
      {error::DeviceFault, "Device fault"},
      {error::OutOfPaper, "Out of paper"},
      {error::FileNotFound, "File not found"},
      {error::DeviceIoError, "Device I/O error"},
      {error::DiskFull, "Disk full"},
      {error::InputPastEnd, "Input past end of file"},
      {error::DeviceUnavailable, "Device unavailable"},
      {error::PermissionDenied, "Permission denied"},
      {error::DiskNotReady, "Disk not ready"},
      {error::FeatureUnavailable, "Feature unavailable"},
      {error::PathFileAccess, "Path/File access error"},
      {error::PathNotFound, "Path not found"},
      {error::DuplicateUniqueValue, "Duplicate value for unique index"},
      {error::DatabaseNotOurs, "Database file is not a Reelbase database"},
      {error::CatalogueBusy, "Database file is locked by another program"},
  };
  auto found = messages.find(code);
  return found != messages.end() ? found->second : "Unprintable error";
}

std::string errorReport(const RuntimeError& error) {
  std::string report = "Run-time error " + std::to_string(error.code()) + ": " + error.what();
  // The parentheses appear only when there is a subject or a cause. A subject "Movies" with no
  // cause ends in "(Movies)". Both give "(Movies: cause)". A cause alone gives "(cause)", with no
  // colon.
  if (!error.subject().empty() || !error.cause().empty()) {
    report += " (" + error.subject();
    if (!error.cause().empty()) report += (error.subject().empty() ? "" : ": ") + error.cause();
    report += ")";
  }
  return report;
}

}  // namespace reelbase::platform
