#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/copy_file.h"
#include "platform/files/error_expectation.h"
#include "support/temp_dir.h"

namespace reelbase::platform {
namespace {

using testing::allNames;
using testing::FileSizeLimit;
using testing::raisedBy;

std::string patterned(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

const CopyNames names{"SOURCE", "DEST"};

TEST(CopyFile, CopiesInBlocksOfAtMost28672Bytes) {
  const std::size_t block = CopyBlockLength;
  const std::pair<std::size_t, std::vector<std::size_t>> cases[] = {
      {0, {0}},
      {1, {1}},
      {20, {20}},
      {block - 1, {block - 1}},
      {block, {block}},
      {block + 1, {block, 1}},
      {2 * block + 5, {block, block, 5}},
      {3 * block, {block, block, block}},
  };
  testing::TempDir dir;
  for (const auto& [size, blocks] : cases) {
    dir.write("SOURCE", patterned(size));
    std::vector<std::size_t> seen;
    copyFile(dir / "SOURCE", dir / "DEST", names,
             [&](std::size_t length) { seen.push_back(length); });
    EXPECT_EQ(seen, blocks) << size;
    EXPECT_EQ(dir.read("DEST"), patterned(size)) << size;
  }
  EXPECT_EQ(allNames(dir.path()), (std::vector<std::string>{"DEST", "SOURCE"}));
}

TEST(CopyFile, ALongerEarlierDestinationEndsAsLongAsTheSource) {
  testing::TempDir dir;
  dir.write("LASER.PRD", std::string("\x1b\x0f\x00\r\n", 5));
  dir.write("REELBASE.PRN", std::string(100000, 'o'));
  copyFile(dir / "LASER.PRD", dir / "REELBASE.PRN", {"LASER.PRD", "REELBASE.PRN"});
  EXPECT_EQ(dir.read("REELBASE.PRN"), dir.read("LASER.PRD"));
}

TEST(CopyFile, AMissingSourceIsFileNotFoundAndTouchesNothing) {
  testing::TempDir dir;
  dir.write("DEST", "earlier");
  auto missing = raisedBy([&] { copyFile(dir / "REELBASE.NAM", dir / "DEST", names); });
  EXPECT_EQ(missing.code, error::FileNotFound);
  EXPECT_EQ(missing.subject, "SOURCE");
  EXPECT_EQ(raisedBy([&] { copyFile(dir / "NO" / "X", dir / "DEST", names); }).code,
            error::PathNotFound);
  EXPECT_EQ(dir.read("DEST"), "earlier");
  EXPECT_EQ(allNames(dir.path()), std::vector<std::string>{"DEST"});
}

// Whatever stops a copy half-way, the earlier destination stays whole and no temporary file is
// left: a write that fails (file size limit), an observer that gives up after the first block,
// a destination that is a directory, a destination directory that is missing.
TEST(CopyFile, AFailingCopyLeavesTheEarlierDestinationWhole) {
  testing::TempDir dir;
  dir.write("SOURCE", patterned(2 * CopyBlockLength + 5));
  dir.write("DEST", "earlier destination");
  std::filesystem::create_directory(dir / "SUB");

  int writeFailure;
  {
    FileSizeLimit limit(CopyBlockLength + 100);
    writeFailure = raisedBy([&] { copyFile(dir / "SOURCE", dir / "DEST", names); }).code;
  }
  EXPECT_EQ(writeFailure, error::DiskFull);

  struct Interrupted {};
  EXPECT_THROW(
      copyFile(dir / "SOURCE", dir / "DEST", names, [](std::size_t) { throw Interrupted{}; }),
      Interrupted);

  auto intoDirectory = raisedBy([&] { copyFile(dir / "SOURCE", dir / "SUB", names); });
  EXPECT_EQ(intoDirectory.code, error::PathFileAccess);
  EXPECT_EQ(intoDirectory.subject, "DEST");
  EXPECT_EQ(raisedBy([&] { copyFile(dir / "SOURCE", dir / "NO" / "DEST", names); }).code,
            error::PathNotFound);

  EXPECT_EQ(dir.read("DEST"), "earlier destination");
  EXPECT_EQ(allNames(dir.path()), (std::vector<std::string>{"DEST", "SOURCE", "SUB"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "SUB"));
}

}  // namespace
}  // namespace reelbase::platform

namespace reelbase::platform {
namespace {

// A copy is never readable by more people than its source; a source of someone else (a driver
// file that links to a system file) gives a copy only its owner can read.
TEST(CopyFile, CopyIsNoWiderReadableThanItsSource) {
  struct Case {
    const char* what;
    unsigned sourceRights;
    bool foreignOwner;  // the source belongs to another user (only root can arrange that)
    bool viaLink;
    unsigned copyRights;
  };
  const Case cases[] = {
      {"own, private", 0600, false, false, 0600},
      {"own, readable by all", 0644, false, false, 0644},
      {"own, through a link", 0600, false, true, 0600},
      {"foreign, group-readable, through a link", 0640, true, true, 0600},
      {"foreign, readable by all", 0644, true, false, 0600},
  };
  mode_t previous = ::umask(022);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.foreignOwner && ::geteuid() != 0) continue;  // cannot give a file away
    testing::TempDir dir;
    dir.write("SECRET", "codes");
    std::filesystem::permissions(dir / "SECRET",
                                 static_cast<std::filesystem::perms>(c.sourceRights));
    if (c.foreignOwner) {
      ASSERT_EQ(::chown((dir / "SECRET").c_str(), 65534, 65534), 0);
    }
    auto source = dir / "SECRET";
    if (c.viaLink) {
      std::filesystem::create_symlink(dir / "SECRET", dir / "LASER.PRD");
      source = dir / "LASER.PRD";
    }
    copyFile(source, dir / "REELBASE.PRN", {"LASER.PRD", "REELBASE.PRN"});
    struct stat copied {};
    ASSERT_EQ(::stat((dir / "REELBASE.PRN").c_str(), &copied), 0);
    EXPECT_EQ(copied.st_mode & 0777, c.copyRights);
    EXPECT_EQ(dir.read("REELBASE.PRN"), "codes");
  }
  ::umask(previous);
}

}  // namespace
}  // namespace reelbase::platform
