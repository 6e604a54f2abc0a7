#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/base/runtime_error.h"
#include "platform/files/file_errors.h"

namespace reelbase::platform {

namespace {

constexpr std::size_t BufferSize = 16 * 1024;

// A device (a terminal, a pipe, /dev/null) cannot be replaced by a file: it is written to.
bool isDevice(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path, std::string displayName)
    : path_(path), name_(std::move(displayName)) {
  if (isDevice(path_)) {
    device_ = UniqueFd(::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!device_.valid()) fail(errno);
  } else {
    replacement_ = std::make_unique<AtomicFile>(path_, name_);
  }
  buffer_.reserve(BufferSize);
}

OutputFile::~OutputFile() = default;

void OutputFile::write(std::string_view bytes) {
  if (!isOpen()) throw RuntimeError(error::IllegalFunctionCall, name_, "file is closed");
  buffer_.append(bytes);
  if (buffer_.size() >= BufferSize) flush();
}

void OutputFile::flush() {
  try {
    if (replacement_) {
      replacement_->write(buffer_);
    } else if (int failure = writeAll(device_.get(), buffer_)) {
      fail(failure);
    }
  } catch (...) {
    buffer_.clear();
    replacement_.reset();
    device_.close();
    throw;
  }
  buffer_.clear();
}

void OutputFile::close() {
  if (!isOpen()) return;
  flush();
  if (replacement_) {
    auto replacement = std::move(replacement_);
    replacement->commit();
  } else if (int failure = device_.close()) {
    fail(failure);
  }
}

void OutputFile::fail(int errnoValue) {
  // A failed file is let go at once, so a later close() does not write again.
  buffer_.clear();
  replacement_.reset();
  device_.close();
  throwFileError(errnoValue, path_, name_);
}

}  // namespace reelbase::platform
