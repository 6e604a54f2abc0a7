#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/runtime_error.h"

namespace reelbase::testing {

struct RaisedError {
  int code = 0;  // 0: no run-time error was raised
  std::string subject;
};

// The run-time error that `action` raises, if any.
template <class Action>
RaisedError raisedBy(Action&& action) {
  try {
    action();
  } catch (const platform::RuntimeError& error) {
    return {error.code(), error.subject()};
  }
  return {};
}

// Every name in a directory, hidden ones included, sorted: shows leftover temporary files.
inline std::vector<std::string> allNames(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Limits the size of the files this process may write, so that a write beyond it fails with
// EFBIG: a real failing write that works for root as well (chmod does not stop root).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

}  // namespace reelbase::testing
