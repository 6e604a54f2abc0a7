/*
 * Checks OutputFile, which writes a new file and puts it in place of the earlier one only when
 * close succeeds. An abandoned or failing write therefore leaves the old file, and the directory
 * shows no second name. A failed write or close becomes a run-time error whose subject is the
 * display name given to the constructor, not the path. The errno-to-code mapping of fileErrorCode
 * comes last, with ENOENT split by whether the parent directory exists.
 */
#include <gtest/gtest.h>

#include "platform/files/error_expectation.h"
#include "platform/files/file_errors.h"
#include "platform/files/output_file.h"
#include "support/temp_dir.h"

namespace reelbase::platform {
namespace {

using testing::FileSizeLimit;
using testing::raisedBy;

TEST(OutputFile, EmptiesAnEarlierFileAndWritesEveryByte) {
  testing::TempDir dir;
  // The earlier file is longer than the new content, so any byte left over from it would show in
  // the comparison.
  dir.write("MOVIES.LST", std::string(100000, 'o'));
  std::string expected;
  OutputFile file(dir / "MOVIES.LST", "MOVIES.LST");
  for (int line = 0; line < 2000; ++line) {
    std::string text = "line " + std::to_string(line) + "\r\n";
    file.write(text);
    expected += text;
  }
  file.close();
  // A second close is accepted and changes nothing.
  file.close();
  EXPECT_EQ(dir.read("MOVIES.LST"), expected);
}

TEST(OutputFile, FailuresAreRunTimeErrorsNamingTheFile) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir / "SUB");
  // The constructor already fails: a missing parent directory is PathNotFound and a directory as
  // target is PathFileAccess.
  EXPECT_EQ(raisedBy([&] { OutputFile(dir / "NO" / "F.LST", "F.LST"); }).code, error::PathNotFound);
  EXPECT_EQ(raisedBy([&] { OutputFile(dir / "SUB", "SUB"); }).code, error::PathFileAccess);

  int tooLarge;
  {
    // FileSizeLimit restores the earlier limit and SIGXFSZ handler when the block ends; the
    // failure may come from write or from close, so both sit in one raisedBy.
    FileSizeLimit limit(1000);
    OutputFile file(dir / "BIG.LST", "BIG.LST");
    tooLarge = raisedBy([&] {
                 file.write(std::string(5000, 'x'));
                 file.close();
               }).code;
  }
  EXPECT_EQ(tooLarge, error::DiskFull);

  // /dev/full answers every write with ENOSPC; the subject must be the display name FULL.LST, not
  // /dev/full.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  OutputFile full("/dev/full", "FULL.LST");
  auto diskFull = raisedBy([&] {
    full.write("a report line\r\n");
    full.close();
  });
  EXPECT_EQ(diskFull.code, error::DiskFull);
  EXPECT_EQ(diskFull.subject, "FULL.LST");
}

// The earlier list stays whole until the new one is complete: while it is written, after a
// failure and after an abandoned write; the new list has no name before its close.
TEST(OutputFile, ReplacesAnEarlierFileOnlyWhenComplete) {
  testing::TempDir dir;
  dir.write("MOVIES.LST", "old list\r\n");
  {
    OutputFile abandoned(dir / "MOVIES.LST", "MOVIES.LST");
    abandoned.write(std::string(40000, 'a'));
    // While the writer is open, the old content is still what is read and no other name appears in
    // the directory.
    EXPECT_EQ(dir.read("MOVIES.LST"), "old list\r\n");
    EXPECT_EQ(testing::allNames(dir.path()), std::vector<std::string>{"MOVIES.LST"});
  }
  // Leaving the block destroyed the writer without a close, and the old list is still in place.
  EXPECT_EQ(dir.read("MOVIES.LST"), "old list\r\n");
  {
    FileSizeLimit limit(1000);
    OutputFile failing(dir / "MOVIES.LST", "MOVIES.LST");
    EXPECT_EQ(raisedBy([&] {
                failing.write(std::string(5000, 'x'));
                failing.close();
              }).code,
              error::DiskFull);
    // After the failure the file no longer counts as open, so its destruction has nothing left to
    // put in place.
    EXPECT_FALSE(failing.isOpen());
  }
  EXPECT_EQ(dir.read("MOVIES.LST"), "old list\r\n");
  EXPECT_EQ(testing::allNames(dir.path()), std::vector<std::string>{"MOVIES.LST"});
}

// A link named as the list is replaced by the list; what it pointed to is left alone.
TEST(OutputFile, ReplacesALinkAndNotWhatItPointsTo) {
  testing::TempDir dir;
  dir.write("KEEP.DAT", "keep");
  std::filesystem::create_symlink(dir / "KEEP.DAT", dir / "MOVIES.LST");
  OutputFile file(dir / "MOVIES.LST", "MOVIES.LST");
  file.write("list");
  file.close();
  EXPECT_EQ(dir.read("KEEP.DAT"), "keep");
  EXPECT_EQ(dir.read("MOVIES.LST"), "list");
  // The link itself is replaced by a regular file, and KEEP.DAT keeps its content.
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "MOVIES.LST"));
}

TEST(FileErrors, MapSystemFailuresToRunTimeErrors) {
  testing::TempDir dir;
  const std::pair<int, int> cases[] = {
      {ENOTDIR, error::PathNotFound},  {EACCES, error::PathFileAccess},
      {EPERM, error::PathFileAccess},  {EROFS, error::PermissionDenied},
      {ENOSPC, error::DiskFull},       {EFBIG, error::DiskFull},
      {EIO, error::DeviceIoError},     {EISDIR, error::PathFileAccess},
      {EINVAL, error::PathFileAccess}, {ENAMETOOLONG, error::PathFileAccess},
  };
  for (const auto& [errnoValue, code] : cases) {
    // Each of these errno values gives its code whatever the path; only ENOENT depends on the
    // path.
    EXPECT_EQ(fileErrorCode(errnoValue, dir / "F"), code) << errnoValue;
  }
  EXPECT_EQ(fileErrorCode(ENOENT, dir / "F"), error::FileNotFound);
  // ENOENT under a missing directory is PathNotFound, while with the directory present it is
  // FileNotFound.
  EXPECT_EQ(fileErrorCode(ENOENT, dir / "NO" / "F"), error::PathNotFound);
}

}  // namespace
}  // namespace reelbase::platform
