#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/unique_fd.h"

namespace reelbase::platform {

// Where the printer's bytes go.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void close() = 0;
};

// How the REELBASE_PRINTER setting names the printer.
struct PrinterTarget {
  enum class Kind {
    Spooler,  // unset or empty: the system's spooler (lp) takes the job on its standard input
    Command,  // "|command": run by /bin/sh -c, the bytes on its standard input
    Device,   // anything else: a device or file path, opened for appending
  };
  Kind kind;
  std::string target;  // the command or path; empty for the spooler
};

PrinterTarget printerTarget(std::string_view setting);

// The spooler run for an unset setting: the system's default printer, raw bytes, no messages.
std::vector<std::string> defaultSpooler();

// The printer named by the REELBASE_PRINTER setting, opened at once.
//
// Errors (run-time errors naming the printer):
//   68 Device unavailable: the device or path cannot be opened, the spooler or command cannot be
//      started, ends with a failure status or is killed by a signal (reported by close()), or
//      has gone away while the bytes are written (EPIPE: nothing reads the bytes any more, so
//      the printer is as unreachable as one that never started);
//   27 Out of paper: a printer device reports ENOSPC, as the Linux printer drivers do when the
//      paper runs out (a plain file that fills its disk is 61, Disk full);
//   25 Device fault: any other failing write, EIO in particular.
// A closed pipe never ends the program: SIGPIPE is held back while writing.
class PrinterPort final : public Printer {
 public:
  explicit PrinterPort(std::string_view setting,
                       std::vector<std::string> spooler = defaultSpooler());
  ~PrinterPort() override;  // closes without reporting failures
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  void write(std::string_view bytes) override;
  // Closes the device, or ends the input of the spooler or command and waits for it to finish.
  void close() override;

  const std::string& name() const { return name_; }

 private:
  void openDevice(const std::string& path);
  void startProgram(const std::vector<std::string>& arguments, bool searchPath);
  int waitForProgram();
  int writeFailureCode(int errnoValue) const;
  [[noreturn]] void fail(int code, const std::string& cause) const;

  std::string name_;
  UniqueFd output_;
  pid_t child_ = -1;
  bool isCharacterDevice_ = false;
};

}  // namespace reelbase::platform
