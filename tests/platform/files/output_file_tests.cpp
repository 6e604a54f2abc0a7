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
  dir.write("MOVIES.LST", std::string(100000, 'o'));
  std::string expected;
  OutputFile file(dir / "MOVIES.LST", "MOVIES.LST");
  for (int line = 0; line < 2000; ++line) {
    std::string text = "line " + std::to_string(line) + "\r\n";
    file.write(text);
    expected += text;
  }
  file.close();
  file.close();
  EXPECT_EQ(dir.read("MOVIES.LST"), expected);
}

TEST(OutputFile, FailuresAreRunTimeErrorsNamingTheFile) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir / "SUB");
  EXPECT_EQ(raisedBy([&] { OutputFile(dir / "NO" / "F.LST", "F.LST"); }).code, error::PathNotFound);
  EXPECT_EQ(raisedBy([&] { OutputFile(dir / "SUB", "SUB"); }).code, error::PathFileAccess);

  int tooLarge;
  {
    FileSizeLimit limit(1000);
    OutputFile file(dir / "BIG.LST", "BIG.LST");
    tooLarge = raisedBy([&] {
                 file.write(std::string(5000, 'x'));
                 file.close();
               }).code;
  }
  EXPECT_EQ(tooLarge, error::DiskFull);

  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  OutputFile full("/dev/full", "FULL.LST");
  auto diskFull = raisedBy([&] {
    full.write("a report line\r\n");
    full.close();
  });
  EXPECT_EQ(diskFull.code, error::DiskFull);
  EXPECT_EQ(diskFull.subject, "FULL.LST");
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
    EXPECT_EQ(fileErrorCode(errnoValue, dir / "F"), code) << errnoValue;
  }
  EXPECT_EQ(fileErrorCode(ENOENT, dir / "F"), error::FileNotFound);
  EXPECT_EQ(fileErrorCode(ENOENT, dir / "NO" / "F"), error::PathNotFound);
}

}  // namespace
}  // namespace reelbase::platform
