#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace reelbase::platform {

class AtomicFile;

// How the two files of a copy are named in run-time errors (as the program calls them, such
// as REELBASE.PRN or A:REELBASE.DB).
struct CopyNames {
  std::string source;
  std::string destination;
};

// Called with the length of each block once it is written.
using BlockObserver = std::function<void(std::size_t)>;

inline constexpr std::size_t CopyBlockLength = 28672;

// Copies the source byte for byte to the destination through one buffer of CopyBlockLength
// bytes (or of the source's length when it is shorter): one block, more whole blocks while they
// fit and the source is not at its end, then the rest. The destination is written as a
// temporary file beside it and renamed over it when complete, so it holds exactly the source's
// bytes afterwards, and a failure (or an observer that throws) leaves an earlier destination
// whole and no temporary file behind. The copy is never readable by more people than the
// source. A missing source is run-time error 53.
void copyFile(const std::filesystem::path& source, const std::filesystem::path& destination,
              const CopyNames& names, const BlockObserver& observer = {});

// The copy of copyFile written whole but not yet renamed over the destination.
std::unique_ptr<AtomicFile> uncommittedCopy(const std::filesystem::path& source,
                                            const std::filesystem::path& destination,
                                            const CopyNames& names,
                                            const BlockObserver& observer = {});

}  // namespace reelbase::platform
