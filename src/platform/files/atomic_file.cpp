#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>

#include "platform/files/file_errors.h"

namespace reelbase::platform {

namespace {

constexpr int NameAttempts = 100;

std::filesystem::path directoryOf(const std::filesystem::path& path) {
  auto directory = path.parent_path();
  return directory.empty() ? std::filesystem::path(".") : directory;
}

constexpr std::string_view SuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t SuffixLength = 8;

std::string temporaryPrefix(const std::filesystem::path& destination) {
  return "." + destination.filename().string() + ".tmp";
}

// A hidden name beside the destination; wildcard lookups skip hidden names, so a temporary file
// never shows up in the program's lists.
std::filesystem::path temporaryName(const std::filesystem::path& destination,
                                    std::random_device& random) {
  std::string suffix;
  for (std::size_t i = 0; i < SuffixLength; ++i) {
    suffix += SuffixLetters[random() % SuffixLetters.size()];
  }
  return directoryOf(destination) / (temporaryPrefix(destination) + suffix);
}

}  // namespace

bool isTemporaryOf(std::string_view name, const std::filesystem::path& destination) {
  auto prefix = temporaryPrefix(destination);
  if (!name.starts_with(prefix)) return false;
  auto suffix = name.substr(prefix.size());
  if (suffix.ends_with("-journal")) suffix.remove_suffix(std::string_view("-journal").size());
  return suffix.size() == SuffixLength &&
         suffix.find_first_not_of(SuffixLetters) == std::string_view::npos;
}

void syncDirectory(const std::filesystem::path& directory) {
  // Makes the rename itself durable; a directory that cannot be opened for this is no failure
  // of the write, which is complete.
  UniqueFd handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());
}

namespace {

// File systems without unnamed temporary files answer with one of these.
bool unnamedUnsupported(int errnoValue) {
  return errnoValue == EOPNOTSUPP || errnoValue == EISDIR || errnoValue == EINVAL;
}

mode_t currentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path destination, std::string name, unsigned permissionMask)
    : destination_(std::move(destination)), name_(std::move(name)) {
  createTemporary(permissionMask);
}

AtomicFile::~AtomicFile() {
  file_.close();
  if (!committed_ && !prepared_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFile::createTemporary(unsigned permissionMask) {
  struct stat existing {};
  bool exists = ::stat(destination_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) fail(EISDIR);
  // A file that may not be written is refused, as opening it for output would be.
  if (exists && ::access(destination_.c_str(), W_OK) != 0) fail(errno);

  if (!openUnnamed()) openNamed();
  // The new version keeps the access rights of the file it replaces.
  mode_t mode = exists ? existing.st_mode & 07777 : 0666 & ~currentUmask();
  ::fchmod(file_.get(), mode & permissionMask);
}

bool AtomicFile::openUnnamed() {
  auto directory = directoryOf(destination_);
  file_ = UniqueFd(::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (file_.valid()) return true;
  if (!unnamedUnsupported(errno)) fail(errno);
  return false;
}

void AtomicFile::openNamed() {
  std::random_device random;
  for (int attempt = 0; attempt < NameAttempts && !file_.valid(); ++attempt) {
    temporary_ = temporaryName(destination_, random);
    file_ = UniqueFd(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file_.valid() && errno != EEXIST) {
      int failure = errno;
      temporary_.clear();
      fail(failure);
    }
  }
  if (!file_.valid()) {
    temporary_.clear();
    fail(EEXIST);
  }
}

// An unnamed temporary file gets a hidden name of its own just before the rename.
void AtomicFile::giveName() {
  if (!temporary_.empty()) return;
  std::random_device random;
  std::string self = "/proc/self/fd/" + std::to_string(file_.get());
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    auto candidate = temporaryName(destination_, random);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        ::linkat(file_.get(), "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0) {
      temporary_ = candidate;
      return;
    }
    if (errno != EEXIST) fail(errno);
  }
  fail(EEXIST);
}

void AtomicFile::write(std::string_view bytes) {
  if (int failure = writeAll(file_.get(), bytes)) fail(failure);
}

const std::filesystem::path& AtomicFile::prepare() {
  if (prepared_) return temporary_;
  if (::fsync(file_.get()) != 0) fail(errno);
  giveName();
  if (int failure = file_.close()) fail(failure);
  prepared_ = true;
  return temporary_;
}

void AtomicFile::commit() {
  prepare();
  if (::rename(temporary_.c_str(), destination_.c_str()) != 0) fail(errno);
  committed_ = true;
  syncDirectory(directoryOf(destination_));
}

void removeLeftoverTemporaries(const std::filesystem::path& destination) {
  std::error_code error;
  std::filesystem::directory_iterator entries(directoryOf(destination), error);
  if (error) return;
  for (const auto& entry : entries) {
    if (isTemporaryOf(entry.path().filename().string(), destination)) {
      ::unlink(entry.path().c_str());
    }
  }
}

void AtomicFile::fail(int errnoValue) const {
  throwFileError(errnoValue, destination_, name_);
}

}  // namespace reelbase::platform
