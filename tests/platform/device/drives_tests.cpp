/*
 * Checks that Drives maps a name with a drive prefix onto the directory set for that drive, and
 * which names and settings it refuses. A DriveSettings lists the directory and its set flag for
 * drive A, then the same for drive B.
 */
#include <gtest/gtest.h>

#include "platform/device/drives.h"
#include "platform/files/error_expectation.h"
#include "support/temp_dir.h"

namespace reelbase::platform {
namespace {

using testing::raisedBy;

TEST(Drives, ResolveNamesInTheDrivesDirectories) {
  testing::TempDir a, b;
  Drives drives({a.path().string(), true, b.path().string(), true});
  EXPECT_EQ(drives.resolve("A:REELBASE.DB"), a / "REELBASE.DB");
  EXPECT_EQ(drives.resolve("B:REELBASE.PRN"), b / "REELBASE.PRN");
  // The drive letter matches in either case, and the file name is kept as typed.
  EXPECT_EQ(drives.resolve("a:REELBASE.CFG"), a / "REELBASE.CFG");
  // Names with no drive, an unknown drive, an empty name, a subdirectory or a parent reference are
  // all PathNotFound.
  for (const char* name : {"REELBASE.DB", "C:REELBASE.DB", "A:", "A:SUB/X", "A:.."}) {
    EXPECT_EQ(raisedBy([&] { drives.resolve(name); }).code, error::PathNotFound) << name;
  }
}

TEST(Drives, ADriveWithoutADirectoryIsNotReady) {
  testing::TempDir dir;
  const DriveSettings cases[] = {
      {},                                          // neither variable set
      {"", true, "", true},                        // both set but empty
      {(dir / "gone").string(), true, "", false},  // directory missing
      {(dir / "FILE").string(), true, "", false},  // a file, not a directory
  };
  // The cases hold only paths, so FILE can be written after them and exists as a regular file when
  // resolve runs.
  dir.write("FILE", "x");
  for (const auto& settings : cases) {
    auto failure = raisedBy([&] { Drives(settings).resolve("A:REELBASE.DB"); });
    EXPECT_EQ(failure.code, error::DiskNotReady) << settings.driveA;
    // The subject is the name exactly as passed to resolve.
    EXPECT_EQ(failure.subject, "A:REELBASE.DB");
  }
  // B is unset while A is ready, and resolving on B still fails as not ready.
  EXPECT_EQ(raisedBy([&] {
              Drives({dir.path().string(), true, "", false}).resolve("B:X");
            }).code,
            error::DiskNotReady);
}

}  // namespace
}  // namespace reelbase::platform
