#include "platform/files/file_errors.h"

#include <cerrno>
#include <cstring>

#include "platform/base/runtime_error.h"

namespace reelbase::platform {

namespace {

struct ErrnoMapping {
  int errnoValue;
  int code;
};

constexpr ErrnoMapping mappings[] = {
    {ENOTDIR, error::PathNotFound},     {ELOOP, error::PathNotFound},
    {EACCES, error::PathFileAccess},    {EPERM, error::PathFileAccess},
    {EROFS, error::PermissionDenied},   {ETXTBSY, error::PermissionDenied},
    {EBUSY, error::PermissionDenied},   {ENOSPC, error::DiskFull},
    {EDQUOT, error::DiskFull},          {EFBIG, error::DiskFull},
    {EIO, error::DeviceIoError},        {ENXIO, error::DeviceUnavailable},
    {ENODEV, error::DeviceUnavailable},
};

// A missing file in an existing directory is "file not found"; a missing directory on the way
// to it is "path not found".
int missingEntryCode(const std::filesystem::path& path) {
  auto directory = path.parent_path();
  if (directory.empty()) directory = ".";
  std::error_code ignored;
  return std::filesystem::is_directory(directory, ignored) ? error::FileNotFound
                                                           : error::PathNotFound;
}

}  // namespace

int fileErrorCode(int errnoValue, const std::filesystem::path& path) {
  if (errnoValue == ENOENT) return missingEntryCode(path);
  for (const auto& mapping : mappings) {
    if (mapping.errnoValue == errnoValue) return mapping.code;
  }
  return error::PathFileAccess;
}

void throwFileError(int errnoValue, const std::filesystem::path& path, const std::string& name) {
  throw RuntimeError(fileErrorCode(errnoValue, path), name, std::strerror(errnoValue));
}

}  // namespace reelbase::platform
