/*
 * Implements the descriptor owner and two loops around POSIX read and write. Move assignment and
 * the destructor both go through close(), which takes the number out with release() before
 * closing, so the object is left empty however the close ends.
 */
#include "platform/files/unique_fd.h"

#include <unistd.h>

#include <cerrno>

namespace reelbase::platform {

UniqueFd::~UniqueFd() {
  close();
}

// The self-check keeps a self-move from closing the descriptor it would then take back.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

int UniqueFd::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

int UniqueFd::close() {
  if (fd_ < 0) return 0;
  // The descriptor is gone after close() even when it reports EINTR, so it is never retried.
  int result = ::close(release());
  return result == 0 ? 0 : errno;
}

int writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

long readFull(int fd, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::read(fd, buffer + done, size - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -errno;
    }
    // A read of 0 is the end of the file: the bytes read so far are returned, which may be fewer
    // than size.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

}  // namespace reelbase::platform
