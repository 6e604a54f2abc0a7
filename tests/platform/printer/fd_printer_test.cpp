#include "platform/printer/fd_printer.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "printer_test_support.h"
#include "support/temp_dir.h"

namespace reelbase::platform {
namespace {

using namespace std::string_literals;
using testing::failureOf;
using testing::groupAlive;
using testing::ScriptedWatch;
using Clock = std::chrono::steady_clock;

// Printer codes and text as a report sends them: raw bytes 0 to 255.
const std::string reportBytes = "\x1b@\x1bx\x01\0THE LIBRARY\r\n\xff\xfe\x0c\r\n"s;

PrintRequest requestFor(std::string setting, PrintWatch* watch = nullptr,
                        std::chrono::milliseconds idle = std::chrono::seconds(30)) {
  PrintRequest request;
  request.setting = std::move(setting);
  request.watch = watch;
  request.idleLimit = idle;
  return request;
}

TEST(PrinterTarget, TellsCupsCommandAndPathApart) {
  using Kind = PrinterTarget::Kind;
  const std::tuple<const char*, Kind, const char*> cases[] = {
      {"", Kind::Cups, ""},
      {"|lpr -P office", Kind::Command, "lpr -P office"},
      {"|", Kind::Command, ""},
      {"/dev/usb/lp0", Kind::Path, "/dev/usb/lp0"},
      {"printout.txt", Kind::Path, "printout.txt"},
  };
  for (const auto& [setting, kind, target] : cases) {
    auto parsed = printerTarget(setting);
    EXPECT_EQ(parsed.kind, kind) << setting;
    EXPECT_EQ(parsed.target, target) << setting;
  }
}

// Files and commands get the bytes exactly as written, plain driver or not.
TEST(FdPrinter, FilesAndCommandsGetTheBytesUnchanged) {
  reelbase::testing::TempDir dir;
  dir.write("PRINTER.OUT", "earlier job\r\n");
  for (bool plain : {false, true}) {
    PrintRequest toFile = requestFor((dir / "PRINTER.OUT").string());
    toFile.plainText = plain;
    auto file = openPrinter(toFile);
    file->write(reportBytes);
    EXPECT_EQ(file->finish().where, (dir / "PRINTER.OUT").string());

    PrintRequest toCommand = requestFor("|cat >> '" + (dir / "JOB").string() + "'");
    toCommand.plainText = plain;
    auto command = openPrinter(toCommand);
    command->write(reportBytes);
    command->check();
    command->write("more");
    EXPECT_EQ(command->finish().where, "the command cat >> '" + (dir / "JOB").string() + "'");
  }
  EXPECT_EQ(dir.read("PRINTER.OUT"), "earlier job\r\n" + reportBytes + reportBytes);
  EXPECT_EQ(dir.read("JOB"), reportBytes + "more" + reportBytes + "more");
}

// A path is taken for what it is: a file anywhere (/dev/shm included) is appended to; a name
// missing from /dev is a printer not plugged in and is not created.
TEST(FdPrinter, PathsByWhatTheyAre) {
  if (std::filesystem::is_directory("/dev/shm")) {
    reelbase::testing::TempDir scratch;
    std::string shm = "/dev/shm/" + scratch.path().filename().string() + "-printer";
    auto printer = openPrinter(requestFor(shm));
    printer->write("x");
    printer->finish();
    EXPECT_EQ(reelbase::testing::readBytes(shm), "x");
    std::filesystem::remove(shm);
  }
  auto missing = failureOf([] { openPrinter(requestFor("/dev/reelbase-no-such-printer")); });
  EXPECT_EQ(missing.code, error::DeviceUnavailable);
  EXPECT_NE(missing.advice.find("There is no printer /dev/reelbase-no-such-printer."),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("/dev/reelbase-no-such-printer"));

  reelbase::testing::TempDir dir;
  auto folder = failureOf([&] { openPrinter(requestFor(dir.path().string())); });
  EXPECT_EQ(folder.code, error::DeviceUnavailable);
  EXPECT_NE(folder.advice.find("Is a directory"), std::string::npos) << folder.advice;
}

// /dev/full is a character device that answers every write with ENOSPC, as a printer without
// paper does.
TEST(FdPrinter, ACharacterDeviceWithoutPaperIsOutOfPaper) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto printer = openPrinter(requestFor("/dev/full"));
  auto failure = failureOf([&] { printer->write("page\r\n"); });
  EXPECT_EQ(failure.code, error::OutOfPaper);
  EXPECT_EQ(failure.advice, "The printer /dev/full reports it has no paper.");
}

// A failing command names its exit status or signal and the first line it wrote to its error
// output; one that stops reading ends neither the program (SIGPIPE) nor quietly.
TEST(FdPrinter, AFailingCommandSaysHowItFailed) {
  struct Case {
    const char* command;
    const char* advice;
  } cases[] = {
      {"|cat > /dev/null; echo; echo 'lpr: The printer is on fire' >&2; exit 3",
       "The print command failed with exit status 3:|lpr: The printer is on fire"},
      {"|cat > /dev/null; exit 4", "The print command failed with exit status 4."},
      {"|kill -9 $$", "The print command was ended by signal 9."},
      {"|exit 0", "The print command ended before|it had taken the whole list."},
      {"|reelbase-no-such-program", "The print command failed with exit status 127:|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    auto failure = failureOf([&] {
      auto printer = openPrinter(requestFor(c.command));
      printer->write(std::string(1 << 20, 'x'));
      printer->finish();
    });
    EXPECT_EQ(failure.code, error::DeviceUnavailable);
    EXPECT_EQ(failure.advice.substr(0, std::string(c.advice).size()), c.advice);
  }
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

// check() waits until the command has taken what was sent, so a command that has failed shows
// it then and not only at the end.
TEST(FdPrinter, CheckShowsACommandThatHasFailed) {
  auto printer = openPrinter(requestFor("|head -c 3 > /dev/null; echo 'no queue' >&2; exit 2"));
  printer->write("first pass\r\n");
  auto failure = failureOf([&] { printer->check(); });
  EXPECT_EQ(failure.advice, "The print command failed with exit status 2:|no queue");
}

// `|sleep 1000` takes nothing: Escape ends it at once, and so does the idle limit; either
// way the command's processes are ended and reaped.
TEST(FdPrinter, ACommandThatTakesNothingNeitherFreezesNorStays) {
  struct Case {
    const char* name;
    int patience;
    std::chrono::milliseconds idle;
    bool cancelled;
    const char* advice;
  } cases[] = {
      {"escape", 3, std::chrono::seconds(30), true, "Printing cancelled."},
      {"idle limit", -1, std::chrono::milliseconds(300), false, "The print command did not end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedWatch watch(c.patience);
    pid_t group = -1;
    auto start = Clock::now();
    auto failure = failureOf([&] {
      auto printer =
          FdPrinter::startCommand("sleep 1000", requestFor("|sleep 1000", &watch, c.idle));
      group = printer->commandProcess();
      printer->write(reportBytes);  // fits in the pipe
      printer->finish();
    });
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(failure.cancelled, c.cancelled);
    EXPECT_NE(failure.advice.find(c.advice), std::string::npos) << failure.advice;
    EXPECT_GT(group, 0);
    EXPECT_FALSE(groupAlive(group));
  }
}

// A device that stops taking data (a terminal whose other side reads nothing): writes wait
// without blocking, Escape cancels them, and the idle limit ends them with a timeout.
TEST(FdPrinter, AStalledDeviceNeitherFreezesNorWaitsForever) {
  int master = -1, slave = -1;
  char name[256];
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal";
  ::close(slave);
  struct Case {
    int patience;
    std::chrono::milliseconds idle;
    int code;
    bool cancelled;
  } cases[] = {
      {5, std::chrono::seconds(30), error::DeviceUnavailable, true},
      {-1, std::chrono::milliseconds(300), error::DeviceFault, false},
  };
  for (const auto& c : cases) {
    ScriptedWatch watch(c.patience);
    auto start = Clock::now();
    auto failure = failureOf([&] {
      auto printer = openPrinter(requestFor(name, &watch, c.idle));
      for (int block = 0; block < 64; ++block) printer->write(std::string(65536, 'x'));
      printer->finish();
    });
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(failure.code, c.code);
    EXPECT_EQ(failure.cancelled, c.cancelled);
    if (!c.cancelled) {
      EXPECT_EQ(failure.advice, "The printer took no data for 1 seconds,|so printing was stopped.");
    }
  }
  ::close(master);
}

// A printer dropped before it has finished (an error elsewhere) leaves no process behind.
TEST(FdPrinter, ADroppedCommandIsEnded) {
  pid_t group;
  {
    auto printer = FdPrinter::startCommand("sleep 1000", requestFor("|sleep 1000"));
    group = printer->commandProcess();
    EXPECT_TRUE(groupAlive(group));
  }
  EXPECT_FALSE(groupAlive(group));
}

}  // namespace
}  // namespace reelbase::platform
