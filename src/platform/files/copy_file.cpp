#include "platform/files/copy_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/files/atomic_file.h"
#include "platform/files/file_errors.h"
#include "platform/files/unique_fd.h"

namespace reelbase::platform {

namespace {

// The rights a copy may have: no wider than its source's, and only its owner's own when the
// source (a link may lead anywhere) belongs to someone else.
unsigned copyRights(const struct stat& source) {
  unsigned rights = source.st_mode & 0777;
  return source.st_uid == ::geteuid() ? rights : rights & 0700;
}

UniqueFd openSource(const std::filesystem::path& source, const std::string& name, std::size_t& size,
                    unsigned& rights) {
  UniqueFd file(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) throwFileError(errno, source, name);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throwFileError(errno, source, name);
  if (S_ISDIR(status.st_mode)) throwFileError(EISDIR, source, name);
  size = static_cast<std::size_t>(status.st_size);
  rights = copyRights(status);
  return file;
}

}  // namespace

void copyFile(const std::filesystem::path& source, const std::filesystem::path& destination,
              const CopyNames& names, const BlockObserver& observer) {
  uncommittedCopy(source, destination, names, observer)->commit();
}

std::unique_ptr<AtomicFile> uncommittedCopy(const std::filesystem::path& source,
                                            const std::filesystem::path& destination,
                                            const CopyNames& names, const BlockObserver& observer) {
  std::size_t size = 0;
  unsigned rights = 0;
  UniqueFd input = openSource(source, names.source, size, rights);
  auto owned = std::make_unique<AtomicFile>(destination, names.destination, rights);
  AtomicFile& output = *owned;

  const std::size_t blockLength = std::min(size, CopyBlockLength);
  std::vector<char> buffer(blockLength);
  std::size_t copied = 0;
  bool atEnd = size == 0;
  // Reads `length` bytes and writes them; a source that turns out shorter than it was when
  // opened ends the copy with what it still had.
  auto transfer = [&](std::size_t length) {
    long got = readFull(input.get(), buffer.data(), length);
    if (got < 0) throwFileError(static_cast<int>(-got), source, names.source);
    auto count = static_cast<std::size_t>(got);
    output.write({buffer.data(), count});
    copied += count;
    atEnd = count < length || copied >= size;
    if (observer) observer(count);
  };

  transfer(blockLength);
  while (copied + blockLength <= size && !atEnd) transfer(blockLength);
  if (!atEnd) transfer(size - copied);
  return owned;
}

}  // namespace reelbase::platform
