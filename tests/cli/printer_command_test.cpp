#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "cli/cli_fixture.h"
#include "platform/printer/queue_setting.h"
#include "support/private_cups.h"

// The command line's lists on a CUPS queue of a private cupsd: where the list went, and the
// failures in the command line's words.
namespace reelbase::cli {
namespace {

using reelbase::testing::PrivateCups;
using reports::testing::film;
using reports::testing::ReportFixture;
using testing::runCli;

class CliPrinter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cups_ = new PrivateCups();
    if (!cups_->skipReason().empty()) return;
    ASSERT_TRUE(cups_->addQueue("OFFICE", "file:/dev/null", "raw"));
  }
  static void TearDownTestSuite() { delete cups_; }
  void SetUp() override {
    if (!cups_->skipReason().empty()) GTEST_SKIP() << cups_->skipReason();
  }

  // A catalogue whose lists go to CUPS, to the queue chosen (empty: CUPS's default).
  static void printOn(ReportFixture& f, const std::string& queue) {
    f.addFilms({film("DRAMA", "CASABLANCA")});
    f.printerSetting.clear();
    f.cupsServer = cups_->server();
    platform::writeChosenQueue(f.context().directory, queue);
  }

  static PrivateCups* cups_;
};

PrivateCups* CliPrinter::cups_ = nullptr;

TEST_F(CliPrinter, SaysWhereTheListWent) {
  ReportFixture f;
  printOn(f, "OFFICE");
  auto run = runCli(f, {"report", "summary", "--printer"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(std::regex_match(run.output, std::regex("Sent to OFFICE as job [1-9][0-9]*\n")))
      << run.output;
  EXPECT_TRUE(cups_->waitIdle("OFFICE"));
}

// The printer layer gives the cause; the command line says what to do in its own words.
TEST_F(CliPrinter, FailuresNameTheRemedy) {
  const struct {
    const char* queue;
    const char* error;
  } cases[] = {
      {"", "reelbase: CUPS: Device unavailable (CUPS has no default printer. Choose a "
           "printer in the full screen's Utilities, Printer, Define, or make one the default "
           "with lpadmin -d.)\n"},
      {"GONE", "reelbase: GONE: Device unavailable (CUPS has no printer GONE. Choose "
               "another in the full screen's Utilities, Printer, Define.)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue);
    ReportFixture f;
    printOn(f, c.queue);
    auto run = runCli(f, {"report", "summary", "--printer"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, c.error);
    EXPECT_EQ(run.output, "");
  }
}

}  // namespace
}  // namespace reelbase::cli
