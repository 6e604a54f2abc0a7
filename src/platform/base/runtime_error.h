#pragma once

#include <stdexcept>
#include <string>

namespace reelbase::platform {

// Numbered run-time error codes, as the program's messages know them.
namespace error {
inline constexpr int IllegalFunctionCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int DeviceFault = 25;
inline constexpr int OutOfPaper = 27;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIoError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int FeatureUnavailable = 73;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int DuplicateUniqueValue = 86;
inline constexpr int DatabaseNotOurs = 87;  // REELBASE.DB is not a Reelbase database
inline constexpr int CatalogueBusy = 88;    // another program holds REELBASE.DB locked
}  // namespace error

// A failing file, printer, disk or table operation. It carries the error number and what
// failed (a file name, a device), and unwinds to the main loop, the one place that catches it.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, std::string subject, std::string cause = {});

  int code() const { return code_; }
  const std::string& subject() const { return subject_; }
  const std::string& cause() const { return cause_; }

 private:
  int code_;
  std::string subject_;
  std::string cause_;
};

// The run-time's short message for an error number ("Device unavailable", ...).
std::string errorMessage(int code);

// The report written to standard error when an error ends the program:
// "Run-time error 53: File not found (REELBASE.NAM: No such file or directory)".
std::string errorReport(const RuntimeError& error);

// Ends the program run on purpose (exit command, unusable display, menu bar too long).
// The main loop lets it pass; the program entry restores the terminal and exits with `status`.
class ProgramEnd : public std::exception {
 public:
  explicit ProgramEnd(int status = 0, std::string message = {})
      : status_(status), message_(std::move(message)) {}
  int status() const { return status_; }
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return "program end"; }

 private:
  int status_;
  std::string message_;
};

}  // namespace reelbase::platform
