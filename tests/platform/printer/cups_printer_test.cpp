#include "platform/printer/cups_printer.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "printer_test_support.h"
#include "support/private_cups.h"

namespace reelbase::platform {
namespace {

using testing::failureOf;
using testing::ScriptedWatch;
using Clock = std::chrono::steady_clock;
using reelbase::testing::PrivateCups;

// One private cupsd for these tests: a PDF queue writing a file, a stopped and a rejecting
// queue, and no default queue.
class CupsPrinter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cups_ = new PrivateCups();
    if (!cups_->skipReason().empty()) return;
    std::string pdf = "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd";
    ASSERT_TRUE(cups_->addQueue("PDFFILE", "file:" + (cups_->outDir() / "pdf.out").string(), pdf));
    ASSERT_TRUE(cups_->addQueue("STOPPED", "file:/dev/null", pdf));
    ASSERT_TRUE(cups_->addQueue("REJECTING", "file:/dev/null", pdf));
    ASSERT_TRUE(cups_->run("cupsdisable STOPPED"));
    ASSERT_TRUE(cups_->run("cupsreject -r 'out of toner' REJECTING"));
  }
  static void TearDownTestSuite() {
    delete cups_;
    cups_ = nullptr;
  }
  void SetUp() override {
    if (!cups_->skipReason().empty()) GTEST_SKIP() << cups_->skipReason();
  }

  PrintRequest request(std::string queue, PrintWatch* watch = nullptr) const {
    PrintRequest made;
    made.queue = std::move(queue);
    made.cupsServer = cups_->server();
    made.plainText = true;
    made.watch = watch;
    return made;
  }

  static PrivateCups* cups_;
};

PrivateCups* CupsPrinter::cups_ = nullptr;

TEST_F(CupsPrinter, ListsTheQueuesWithTheDefaultMarked) {
  auto queues = cupsQueues(cups_->server(), nullptr, std::chrono::seconds(30));
  ASSERT_EQ(queues.size(), 3u);
  EXPECT_EQ(queues[0].name, "PDFFILE");
  EXPECT_EQ(queues[1].name, "REJECTING");
  EXPECT_EQ(queues[2].name, "STOPPED");
  for (const auto& queue : queues) EXPECT_FALSE(queue.isDefault) << queue.name;

  // Without a default, printing to "the default" says where to choose one.
  auto none = failureOf([&] { openPrinter(request("")); });
  EXPECT_EQ(none.code, error::DeviceUnavailable);
  EXPECT_EQ(none.advice, "CUPS has no default printer.");
  EXPECT_EQ(none.remedy, PrintRemedy::ChooseDefaultQueue);

  ASSERT_TRUE(cups_->run("lpadmin -d PDFFILE"));
  queues = cupsQueues(cups_->server(), nullptr, std::chrono::seconds(30));
  EXPECT_TRUE(queues[0].isDefault);
  EXPECT_FALSE(queues[1].isDefault);
  try {
    auto printer = openPrinter(request(""));
    printer->write("a\r\n\f");
    PrintedTo printed = printer->finish();
    EXPECT_EQ(printed.where.substr(0, 15), "PDFFILE as job ");
    EXPECT_EQ(printed.note, "");
  } catch (const PrintFailure& failure) {
    ADD_FAILURE() << failure.advice();
  }
}

TEST_F(CupsPrinter, QueuesThatCannotPrintSaySo) {
  struct Case {
    const char* queue;
    const char* advice;
    PrintRemedy remedy;
  } cases[] = {
      {"REJECTING",
       "REJECTING is not accepting jobs (out of toner).|Let it take jobs again with cupsaccept "
       "REJECTING, or|choose another printer.",
       PrintRemedy::None},
      {"GONE", "CUPS has no printer GONE.", PrintRemedy::ChooseAnotherQueue},
  };
  for (const auto& c : cases) {
    auto failure = failureOf([&] { openPrinter(request(c.queue)); });
    EXPECT_EQ(failure.code, error::DeviceUnavailable) << c.queue;
    EXPECT_EQ(failure.advice, c.advice);
    EXPECT_EQ(failure.remedy, c.remedy) << c.queue;
  }
}

// A stopped queue takes the job and holds it: the list is sent, and the note says why it does
// not print.
TEST_F(CupsPrinter, AStoppedQueueHoldsTheJob) {
  auto printer = openPrinter(request("STOPPED"));
  printer->write("a\r\n\f\r\n");
  PrintedTo printed = printer->finish();
  EXPECT_EQ(printed.where.substr(0, 15), "STOPPED as job ");
  EXPECT_EQ(printed.note,
            "STOPPED is stopped, so the job is held until the queue is started again "
            "(cupsenable STOPPED).");
}

TEST(CupsNotRunning, SaysSoAndWhatToDo) {
  reelbase::testing::TempDir dir;
  PrintRequest request;
  request.cupsServer = (dir / "cups.sock").string();
  auto failure = failureOf([&] { openPrinter(request); });
  EXPECT_EQ(failure.code, error::DeviceUnavailable);
  EXPECT_EQ(failure.advice.substr(0, 40), "CUPS is not running (nothing answers at|");
  EXPECT_NE(failure.advice.find("Start the CUPS service, or set REELBASE_PRINTER"),
            std::string::npos);
}

// A daemon that hangs (stopped by a signal) never stops the screen: Escape cancels at once,
// and the idle limit ends the wait with a message.
TEST_F(CupsPrinter, AHangingDaemonNeitherFreezesNorWaitsForever) {
  ::kill(cups_->pid(), SIGSTOP);
  struct Case {
    int patience;
    std::chrono::milliseconds idle;
    bool cancelled;
  } cases[] = {{10, std::chrono::seconds(30), true}, {-1, std::chrono::milliseconds(500), false}};
  for (const auto& c : cases) {
    ScriptedWatch watch(c.patience);
    PrintRequest hanging = request("PDFFILE", &watch);
    hanging.idleLimit = c.idle;
    auto start = Clock::now();
    auto failure = failureOf([&] { openPrinter(hanging)->finish(); });
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(failure.cancelled, c.cancelled);
    if (!c.cancelled) {
      EXPECT_EQ(failure.advice,
                "CUPS did not answer for 1 seconds,|so printing was stopped.|Is cupsd hanging?");
    }
  }
  ::kill(cups_->pid(), SIGCONT);
}

// Escape while the list is sent cancels the job in CUPS.
TEST_F(CupsPrinter, EscapeCancelsTheJob) {
  ASSERT_TRUE(cups_->run("cupsdisable PDFFILE"));  // the job waits, so it can be seen cancelled
  ScriptedWatch watch(2);
  auto failure = failureOf([&] {
    auto printer = openPrinter(request("PDFFILE", &watch));
    for (int i = 0; i < 10; ++i) printer->write("line\r\n");
    printer->finish();
  });
  EXPECT_TRUE(failure.cancelled);
  EXPECT_TRUE(cups_->waitIdle("PDFFILE", std::chrono::seconds(5)));  // no job left waiting
  ASSERT_TRUE(cups_->run("cupsenable PDFFILE"));
}

}  // namespace
}  // namespace reelbase::platform
