#include "platform/files/output_file.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/base/runtime_error.h"
#include "platform/files/file_errors.h"

namespace reelbase::platform {

namespace {
constexpr std::size_t BufferSize = 16 * 1024;
}

OutputFile::OutputFile(const std::filesystem::path& path, std::string displayName)
    : path_(path), name_(std::move(displayName)) {
  file_ = UniqueFd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file_.valid()) fail(errno);
  buffer_.reserve(BufferSize);
}

OutputFile::~OutputFile() {
  if (!file_.valid()) return;
  writeAll(file_.get(), buffer_);
  file_.close();
}

void OutputFile::write(std::string_view bytes) {
  if (!file_.valid()) throw RuntimeError(error::IllegalFunctionCall, name_, "file is closed");
  buffer_.append(bytes);
  if (buffer_.size() >= BufferSize) flush();
}

void OutputFile::flush() {
  int failure = writeAll(file_.get(), buffer_);
  buffer_.clear();
  if (failure) fail(failure);
}

void OutputFile::close() {
  if (!file_.valid()) return;
  flush();
  if (int failure = file_.close()) fail(failure);
}

void OutputFile::fail(int errnoValue) {
  // A failed file is closed at once, so a later close() or the destructor does not write again.
  buffer_.clear();
  file_.close();
  throwFileError(errnoValue, path_, name_);
}

}  // namespace reelbase::platform
