#include <gtest/gtest.h>

#include "platform/printer/queue_setting.h"
#include "printer_script.h"
#include "support/private_cups.h"

// Choosing the CUPS queue after the driver (Utilities, Printer, Define), against a private cupsd.
namespace reelbase {
namespace {

using platform::Key;
using testing::ProgramHarness;

void pressAll(ProgramHarness& h, std::initializer_list<Key> keys) {
  for (Key key : keys) h.press(key);
}

class PrinterQueue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cups_ = new testing::PrivateCups();
    if (!cups_->skipReason().empty()) return;
    for (const char* queue : {"OFFICE", "PDF"}) {
      ASSERT_TRUE(cups_->addQueue(queue, "file:/dev/null", "raw"));
    }
    ASSERT_TRUE(cups_->run("lpadmin -d PDF"));
  }
  static void TearDownTestSuite() { delete cups_; }
  void SetUp() override {
    if (!cups_->skipReason().empty()) GTEST_SKIP() << cups_->skipReason();
    h.installFiles();
    h.dir.write("PLAIN.PRD", std::string(20, '\0'));
    h.environment.printer = "";
    h.environment.cupsServer = cups_->server();
  }

  // Utilities, Printer, Define, the only driver; then `keys` in the queue list.
  void defineWith(std::initializer_list<Key> keys) {
    testing::openPrinterOptions(h);
    h.press(Key::Enter);                            // Define
    pressAll(h, {Key::Tab, Key::Tab, Key::Enter});  // the driver list: PLAIN.PRD
    h.terminal.pushAction([this] { queueList = h.terminal.screen(); });
    pressAll(h, keys);
    auto result = h.run();
    EXPECT_EQ(result.status, 0) << result.report;
  }

  std::string entry(int row) const {
    return platform::trimRight(testing::cellsOf(queueList, row, 33, 15));
  }

  static testing::PrivateCups* cups_;
  ProgramHarness h;
  platform::Screen queueList;
};

testing::PrivateCups* PrinterQueue::cups_ = nullptr;

// The list offers CUPS's default and every queue, the default marked; the choice is kept.
TEST_F(PrinterQueue, TheChosenQueueIsKept) {
  defineWith({Key::Tab, Key::Tab, Key::Down, Key::Enter});  // OFFICE
  EXPECT_EQ(entry(5), "CUPS default");
  EXPECT_EQ(entry(6), "  OFFICE");
  EXPECT_EQ(entry(7), "» PDF");
  EXPECT_EQ(entry(8), "");
  EXPECT_EQ(h.dir.read("REELBASE.DST"), "\"OFFICE\"\r\n");
  EXPECT_EQ(platform::readChosenQueue(h.context().directory), "OFFICE");
}

TEST_F(PrinterQueue, CupsDefaultClearsTheChoiceAndCancelKeepsIt) {
  platform::writeChosenQueue(platform::Directory(h.dir.path()), "OFFICE");
  defineWith({Key::Tab, Key::Tab, Key::Enter});  // CUPS default
  EXPECT_EQ(h.dir.read("REELBASE.DST"), "\"\"\r\n");
  EXPECT_EQ(platform::readChosenQueue(h.context().directory), "");

  ProgramHarness again;
  again.installFiles();
  again.dir.write("PLAIN.PRD", std::string(20, '\0'));
  again.environment.cupsServer = cups_->server();
  platform::writeChosenQueue(platform::Directory(again.dir.path()), "OFFICE");
  testing::openPrinterOptions(again);
  again.press(Key::Enter);
  pressAll(again, {Key::Tab, Key::Tab, Key::Enter});
  again.press(Key::Escape);  // the queue list
  again.run();
  EXPECT_EQ(again.dir.read("REELBASE.DST"), "\"OFFICE\"\r\n");
}

// With REELBASE_PRINTER set the lists do not go to CUPS, so no queue is asked for.
TEST_F(PrinterQueue, NoQueueListWhenThePrinterIsSetOutside) {
  h.environment.printer = "|cat > /dev/null";
  defineWith({});
  EXPECT_EQ(entry(5), "");
  EXPECT_FALSE(h.dir.exists("REELBASE.DST"));
  EXPECT_EQ(h.dir.read("REELBASE.PRN"), std::string(20, '\0'));
}

}  // namespace
}  // namespace reelbase
