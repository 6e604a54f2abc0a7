#pragma once

#include <filesystem>
#include <string>

namespace reelbase::platform {

// The run-time error number for a file operation on `path` that failed with `errnoValue`:
//
//   ENOENT                      53 File not found, or 76 Path not found when the file's
//                               directory does not exist
//   ENOTDIR, ELOOP              76 Path not found (a directory part is a file or a loop)
//   EACCES, EPERM               75 Path/File access error (read-only file, closed directory)
//   EROFS, ETXTBSY, EBUSY       70 Permission denied (write-protected disk, locked file)
//   ENOSPC, EDQUOT, EFBIG       61 Disk full
//   EIO                         57 Device I/O error
//   ENXIO, ENODEV               68 Device unavailable
//   anything else (EISDIR,      75 Path/File access error
//   EINVAL, ENAMETOOLONG, ...)
int fileErrorCode(int errnoValue, const std::filesystem::path& path);

// Raises the run-time error for a failed file operation; it names the file by `name` (as the
// program calls it) and gives the system's reason as its cause.
[[noreturn]] void throwFileError(int errnoValue, const std::filesystem::path& path,
                                 const std::string& name);

}  // namespace reelbase::platform
