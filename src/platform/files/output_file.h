#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/unique_fd.h"

namespace reelbase::platform {

// A text file written from the start (created, or emptied when it exists), as the reports write
// their lists. Bytes are gathered in a buffer and written in blocks. Every failure is a run-time
// error naming the file (a disk that fills up is 61, Disk full).
class OutputFile {
 public:
  OutputFile(const std::filesystem::path& path, std::string displayName);
  ~OutputFile();  // closes the file when close() was not called, without reporting failures
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  void close();  // writes what is buffered and closes; nothing happens on a closed file
  bool isOpen() const { return file_.valid(); }

 private:
  void flush();
  [[noreturn]] void fail(int errnoValue);

  std::filesystem::path path_;
  std::string name_;
  UniqueFd file_;
  std::string buffer_;
};

}  // namespace reelbase::platform
