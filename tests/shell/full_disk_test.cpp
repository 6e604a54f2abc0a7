#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/schema.h"
#include "platform/files/error_expectation.h"
#include "support/program/program_harness.h"

// A disk that fills up while a list is written to a file or a printer is chosen: the program
// says so, and the earlier file is left whole with no temporary file beside it.
namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramHarness;

// A small tmpfs of its own over the program's directory, where this process may mount one;
// elsewhere the size of the files it writes is limited instead (EFBIG, the same "Disk full").
class SmallDisk {
 public:
  explicit SmallDisk(const std::filesystem::path& at) : at_(at) {
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Fills the disk up to `room` free bytes; without a disk of its own, files may grow to `room`
  // bytes while `run` runs.
  void runWithRoom(std::size_t room, const std::function<void()>& run) {
    if (mounted_) {
      struct statvfs disk {};
      ASSERT_EQ(::statvfs(at_.c_str(), &disk), 0);
      std::size_t free = disk.f_bavail * disk.f_frsize;
      if (free > room) testing::writeBytes(at_ / ".filler", std::string(free - room, 'f'));
      run();
      std::filesystem::remove(at_ / ".filler");
    } else {
      testing::FileSizeLimit limit(room);
      run();
    }
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

struct Case {
  const char* what;
  const char* file;     // the earlier file that must stay whole
  const char* earlier;  // its bytes
  std::function<void(ProgramHarness&)> keys;
};

const Case Cases[] = {
    {"list to a file", "MOVIES.LST", "the earlier list\r\n",
     [](ProgramHarness& h) {
       h.press(Event::alt('R'));
       h.press(Event::text('S'));
       h.press(Key::Tab);  // "File"
       h.press(Key::Enter);
       h.press(Key::Enter);  // MOVIES.LST
     }},
    {"printer Define", "REELBASE.PRN", "the earlier printer",
     [](ProgramHarness& h) {
       h.press(Event::alt('U'));
       h.press(Event::text('P'));
       h.press(Key::Enter);  // Define
       h.press(Key::Enter);  // the one driver, LARGE.PRD
     }},
};

TEST(FullDisk, ShowsAMessageAndKeepsTheEarlierFile) {
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness h;
    SmallDisk disk(h.dir.path());
    h.installFiles();
    {
      store::Database database(h.dir / "REELBASE.DB", store::Sync::Off);
      auto& movies = catalogue::openMovies(database);
      for (int i = 0; i < 200; ++i) {
        catalogue::MovieRow movie;
        movie.category = "DRAMA";
        movie.title = "MOVIE " + std::to_string(i);
        movies.insert(movie.toRow());
      }
    }
    h.dir.write("LARGE.PRD", std::string(40000, 'x'));
    h.dir.write(c.file, c.earlier);
    auto before = testing::allNames(h.dir.path());

    h.acceptVersionMessage();
    c.keys(h);
    h.press(Key::Enter);  // OK on the message
    shell::RunResult result;
    disk.runWithRoom(4096, [&] { result = h.run(); });

    EXPECT_EQ(result.status, 0) << result.report;
    EXPECT_TRUE(h.shown("Disk full")) << h.dump();
    EXPECT_TRUE(h.shown(std::string(c.file) + ": ")) << h.dump();
    EXPECT_NE(h.row(1).find("Movies  Utilities"), std::string::npos) << h.dump();
    EXPECT_EQ(h.dir.read(c.file), c.earlier);
    EXPECT_EQ(testing::allNames(h.dir.path()), before);
  }
}

}  // namespace
}  // namespace reelbase
