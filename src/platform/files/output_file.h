#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/atomic_file.h"
#include "platform/files/unique_fd.h"

namespace reelbase::platform {

// A text file written from the start, as the reports write their lists. The new text replaces
// an earlier file only when close() has written all of it to the disk: a failure (a full disk)
// or a kill on the way leaves the earlier file whole and no temporary file behind. A name that
// stands for a device (an existing file that is not a regular one) is written directly. Bytes
// are gathered in a buffer and written in blocks. Every failure is a run-time error naming the
// file (a disk that fills up is 61, Disk full).
class OutputFile {
 public:
  OutputFile(const std::filesystem::path& path, std::string displayName);
  ~OutputFile();  // without close() the earlier file stays as it was
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  void close();  // writes what is buffered, then replaces the file; nothing happens when closed
  bool isOpen() const { return replacement_ || device_.valid(); }

 private:
  void flush();
  [[noreturn]] void fail(int errnoValue);

  std::filesystem::path path_;
  std::string name_;
  std::unique_ptr<AtomicFile> replacement_;
  UniqueFd device_;
  std::string buffer_;
};

}  // namespace reelbase::platform
