#include <gtest/gtest.h>

#include "platform/device/printer.h"
#include "platform/files/error_expectation.h"
#include "support/temp_dir.h"

namespace reelbase::platform {
namespace {

using testing::raisedBy;
using namespace std::string_literals;

// Printer codes and text as a report sends them: raw bytes 0 to 255.
const std::string reportBytes = "\x1b@\x1bx\x01\0THE LIBRARY\r\n\xff\xfe\x0c\r\n"s;

TEST(PrinterTarget, TellsSpoolerCommandAndDeviceApart) {
  using Kind = PrinterTarget::Kind;
  const std::tuple<const char*, Kind, const char*> cases[] = {
      {"", Kind::Spooler, ""},
      {"|lpr -P office", Kind::Command, "lpr -P office"},
      {"|", Kind::Command, ""},
      {"/dev/usb/lp0", Kind::Device, "/dev/usb/lp0"},
      {"printout.txt", Kind::Device, "printout.txt"},
  };
  for (const auto& [setting, kind, target] : cases) {
    auto parsed = printerTarget(setting);
    EXPECT_EQ(parsed.kind, kind) << setting;
    EXPECT_EQ(parsed.target, target) << setting;
  }
}

TEST(PrinterPort, AppendsToAFileOrDevicePath) {
  testing::TempDir dir;
  dir.write("PRINTER.OUT", "earlier job\r\n");
  PrinterPort printer((dir / "PRINTER.OUT").string());
  printer.write(reportBytes);
  printer.write("more");
  printer.close();
  EXPECT_EQ(dir.read("PRINTER.OUT"), "earlier job\r\n" + reportBytes + "more");

  PrinterPort fresh((dir / "NEW.OUT").string());
  fresh.write("x");
  fresh.close();
  EXPECT_EQ(dir.read("NEW.OUT"), "x");
}

TEST(PrinterPort, FeedsACommandThroughTheShell) {
  testing::TempDir dir;
  PrinterPort printer("|cat > '" + (dir / "JOB").string() + "'");
  printer.write(reportBytes);
  printer.close();
  EXPECT_EQ(dir.read("JOB"), reportBytes);
}

// The spooler is started without a shell, its arguments passed as they are.
TEST(PrinterPort, FeedsTheSpoolerWhenTheSettingIsEmpty) {
  testing::TempDir dir;
  std::string job = (dir / "spooled job; $(echo not run)").string();
  PrinterPort printer("", {"tee", job});
  printer.write(reportBytes);
  printer.close();
  EXPECT_EQ(testing::readBytes(job), reportBytes);
  EXPECT_EQ(defaultSpooler(), (std::vector<std::string>{"lp", "-s", "-o", "raw"}));
}

TEST(PrinterPort, AnUnreachablePrinterIsDeviceUnavailable) {
  testing::TempDir dir;
  auto closing = [](const std::string& setting, std::vector<std::string> spooler = {}) {
    return raisedBy([&] {
             PrinterPort printer(setting, spooler.empty() ? defaultSpooler() : spooler);
             printer.write("page\r\n");
             printer.close();
           })
        .code;
  };
  EXPECT_EQ(closing((dir / "NO" / "lp0").string()), error::DeviceUnavailable);
  EXPECT_EQ(closing("/dev/reelbase-no-such-printer"), error::DeviceUnavailable);
  EXPECT_FALSE(std::filesystem::exists("/dev/reelbase-no-such-printer"));
  EXPECT_EQ(closing(dir.path().string()), error::DeviceUnavailable);
  EXPECT_EQ(closing("|cat > /dev/null; exit 3"), error::DeviceUnavailable);
  EXPECT_EQ(closing("|kill -9 $$"), error::DeviceUnavailable);
  EXPECT_EQ(closing("", {"reelbase-no-such-spooler"}), error::DeviceUnavailable);
  EXPECT_EQ(closing("", {"false"}), error::DeviceUnavailable);
}

// A command that ends without reading: the writes meet a closed pipe. The program must live on
// (SIGPIPE held back) and report the printer as unavailable.
TEST(PrinterPort, ACommandThatStopsReadingDoesNotEndTheProgram) {
  PrinterPort printer("|exit 0");
  auto broken = raisedBy([&] { printer.write(std::string(1 << 20, 'x')); });
  EXPECT_EQ(broken.code, error::DeviceUnavailable);
  EXPECT_EQ(broken.subject, "|exit 0");
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

// The Linux printer drivers report a printer out of paper as ENOSPC; /dev/full answers every
// write with ENOSPC and so stands for such a printer.
TEST(PrinterPort, ADeviceThatReportsNoSpaceIsOutOfPaper) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  PrinterPort printer("/dev/full");
  EXPECT_EQ(raisedBy([&] { printer.write("page\r\n"); }).code, error::OutOfPaper);
}

}  // namespace
}  // namespace reelbase::platform
