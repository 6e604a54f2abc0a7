#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/unique_fd.h"
#include "platform/printer/printer.h"

namespace reelbase::platform {

// A printer reached through a file descriptor: a character device, a file the bytes are
// appended to, or a command's standard input. Writes never block: the descriptor is
// non-blocking and, while it takes nothing, the watch is asked about Escape; one that takes
// nothing for the idle limit has failed. A command runs in a process group of its own, so that
// ending it ends whatever it started.
class FdPrinter final : public Printer {
 public:
  static std::unique_ptr<FdPrinter> openPath(const std::string& path, const PrintRequest& request);
  static std::unique_ptr<FdPrinter> startCommand(const std::string& command,
                                                 const PrintRequest& request);
  ~FdPrinter() override;
  FdPrinter(const FdPrinter&) = delete;
  FdPrinter& operator=(const FdPrinter&) = delete;

  void write(std::string_view bytes) override;
  void check() override;
  PrintedTo finish() override;

  // The command's process group (its first process), -1 for a path or once it has ended.
  pid_t commandProcess() const { return child_; }

 private:
  FdPrinter(std::string name, const PrintRequest& request);
  void waitWhile(const char* what, const std::function<bool()>& busy);
  void watchForCancel();
  void endCommand();
  // The command's exit status once it has ended; nothing while it runs.
  std::optional<int> commandStatus();
  [[noreturn]] void commandFailed(int status);
  [[noreturn]] void writeFailed(int errnoValue);
  [[noreturn]] void fail(int code, const std::string& advice);

  std::string name_;
  PrintWatch* watch_;
  std::chrono::milliseconds idleLimit_;
  UniqueFd output_;
  UniqueFd errors_;  // the command's error output
  pid_t child_ = -1;
  bool isCharacterDevice_ = false;
};

}  // namespace reelbase::platform
