#pragma once

#include <cstddef>
#include <string_view>

namespace reelbase::platform {

// An open file descriptor, closed when the object goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();
  // Closes now and returns 0 or the errno of a failed close (a late write error shows there).
  int close();

 private:
  int fd_ = -1;
};

// Writes all of `bytes`, going on after short writes and interrupts. Returns 0 or the errno.
int writeAll(int fd, std::string_view bytes);

// Reads up to `size` bytes, going on after short reads and interrupts until `size` bytes are in
// or the file ends. Returns the number read, or -errno.
long readFull(int fd, char* buffer, std::size_t size);

}  // namespace reelbase::platform
