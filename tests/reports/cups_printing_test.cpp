#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "platform/printer/queue_setting.h"
#include "report_fixture.h"
#include "reports/reports.h"
#include "support/private_cups.h"
#include "support/program/program_harness.h"

// Lists printed through a private cupsd: plain drivers through CUPS's text layout onto PDF
// pages, drivers with codes raw to a printer on a socket.
namespace reelbase::reports::testing {
namespace {

using platform::Event;
using platform::Key;
using reelbase::testing::PrivateCups;
using reelbase::testing::RawListener;
using Command = void (*)(Context&);

std::string shipped(const char* driver) {
  return reelbase::testing::readBytes(std::filesystem::path(REELBASE_SOURCE_DIR) / "data" /
                                      "printers" / driver);
}

// What a command line printed, or nothing when it failed.
std::string output(const std::string& commandLine) {
  std::string text;
  FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (!pipe) return text;
  char buffer[4096];
  for (std::size_t size; (size = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, size);
  }
  return ::pclose(pipe) == 0 ? text : std::string();
}

int pdfPages(const std::filesystem::path& pdf) {
  std::smatch pages;
  std::string info = output("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  return std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(pages[1]) : -1;
}

// The text of a PDF that CUPS's text layout made. Its embedded font has no character map, so
// pdftotext gives the glyph numbers, which run 29 below the characters (glyph 3 is the blank);
// line feeds and form feeds are pdftotext's own.
std::string pdfText(const std::filesystem::path& pdf) {
  std::string text = output("pdftotext '" + pdf.string() + "' -");
  for (char& c : text) {
    auto glyph = static_cast<unsigned char>(c);
    if (glyph > 0 && glyph < 0x60 && c != '\n' && c != '\f') c = static_cast<char>(glyph + 29);
  }
  return text;
}

class CupsPrinting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cups_ = new PrivateCups();
    listener_ = new RawListener();
    if (!cups_->skipReason().empty()) return;
    std::string pdf = "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd";
    ASSERT_TRUE(cups_->addQueue("LETTER", "file:" + pdfFile("LETTER").string(), pdf));
    ASSERT_TRUE(cups_->addQueue("A4", "file:" + pdfFile("A4").string(), pdf));
    ASSERT_TRUE(cups_->run("lpadmin -p LETTER -o PageSize=Letter"));
    ASSERT_TRUE(cups_->run("lpadmin -p A4 -o PageSize=A4"));
    ASSERT_TRUE(cups_->addQueue("RAWSOCK",
                                "socket://127.0.0.1:" + std::to_string(listener_->port()), "raw"));
    ASSERT_TRUE(cups_->addQueue("REJECTING", "file:/dev/null", pdf));
    ASSERT_TRUE(cups_->run("cupsreject REJECTING"));
  }
  static void TearDownTestSuite() {
    delete cups_;
    delete listener_;
  }
  void SetUp() override {
    if (!cups_->skipReason().empty()) GTEST_SKIP() << cups_->skipReason();
    if (output("command -v pdfinfo").empty()) GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
  }

  static std::filesystem::path pdfFile(const std::string& queue) {
    return cups_->outDir() / (queue + ".pdf");
  }

  // The list printed through the queue with the driver; its "Sent to" notice is accepted.
  static void printThroughCups(ReportFixture& f, const std::string& queue, Command command) {
    f.printerSetting = "";
    f.cupsServer = cups_->server();
    platform::writeChosenQueue(platform::Directory(f.dir.path()), queue);
    f.press({Key::Enter, Key::Enter});  // Print, then OK on "Sent to ..."
    command(f.context());
    EXPECT_TRUE(f.shown("Sent to " + queue + " as job ")) << f.screenText();
    ASSERT_TRUE(cups_->waitIdle(queue)) << cups_->errorLog();
  }

  static PrivateCups* cups_;
  static RawListener* listener_;
};

PrivateCups* CupsPrinting::cups_ = nullptr;
RawListener* CupsPrinting::listener_ = nullptr;

// One report page is one sheet on Letter and on A4, with no blank sheet after the last, and
// the pages hold the movies.
TEST_F(CupsPrinting, APlainDriverPrintsOneSheetPerReportPage) {
  struct Case {
    const char* name;
    Command command;
    std::vector<Film> films;
  } cases[] = {
      {"summary", summaryList, numberedFilms("DRAMA", "QUIET RIVER", 130)},
      {"complete", completeList, numberedFilms("WESTERN", "LONG TRAIL", 30)},
  };
  for (const auto& c : cases) {
    ReportFixture onFile;  // the same list as the file route writes it
    onFile.setDriver(shipped("PLAIN.PRD"));
    onFile.addFilms(c.films);
    onFile.press({Key::Enter, Key::Enter});
    c.command(onFile.context());
    std::string report = onFile.printed();
    auto reportPages = std::count(report.begin(), report.end(), '\f');
    ASSERT_GT(reportPages, 2);

    for (const char* queue : {"LETTER", "A4"}) {
      SCOPED_TRACE(std::string(c.name) + " on " + queue);
      ReportFixture f;
      f.setDriver(shipped("PLAIN.PRD"));
      f.addFilms(c.films);
      printThroughCups(f, queue, c.command);
      EXPECT_EQ(pdfPages(pdfFile(queue)), reportPages);
      std::string text = pdfText(pdfFile(queue));
      for (const auto& film : {c.films.front(), c.films.back()}) {
        EXPECT_NE(text.find(film.title), std::string::npos) << film.title;
      }
    }
  }
}

// A driver with printer codes goes raw: the printer gets exactly the file route's bytes.
TEST_F(CupsPrinting, ADriverWithCodesArrivesByteForByte) {
  std::vector<Film> films = numberedFilms("COMEDY", "LAUGH", 60);
  ReportFixture onFile;
  onFile.setDriver(shipped("EPSON.PRD"));
  onFile.addFilms(films);
  onFile.press({Key::Enter, Key::Enter});
  summaryList(onFile.context());

  ReportFixture f;
  f.setDriver(shipped("EPSON.PRD"));
  f.addFilms(films);
  printThroughCups(f, "RAWSOCK", summaryList);
  std::string arrived = listener_->received();
  EXPECT_EQ(arrived.size(), onFile.printed().size());
  EXPECT_EQ(arrived, onFile.printed());
  EXPECT_EQ(arrived.substr(0, 2), "\x1bk");  // the font code comes first
}

// From the menu: the handler's box gives the usual message and the queue's own cause.
TEST_F(CupsPrinting, ARejectingQueueShowsWhyInTheProgram) {
  reelbase::testing::ProgramHarness h;
  h.installFiles();
  {
    store::Database database(h.dir / "REELBASE.DB");
    catalogue::MovieRow movie;
    movie.category = "DRAMA";
    movie.title = "ONE";
    catalogue::openMovies(database).insert(movie.toRow());
  }
  h.dir.write("REELBASE.PRN", shipped("PLAIN.PRD"));
  platform::writeChosenQueue(platform::Directory(h.dir.path()), "REJECTING");
  h.environment.printer = "";
  h.environment.cupsServer = cups_->server();
  h.acceptVersionMessage();
  h.press(Event::alt('R'));
  h.press(Event::text('S'));
  h.press(Key::Enter);  // Print
  h.press(Key::Enter);  // OK on the message
  h.run();
  EXPECT_TRUE(h.shown("Selected device unavailable.")) << h.dump();
  EXPECT_TRUE(h.shown("REJECTING is not accepting jobs")) << h.dump();
}

}  // namespace
}  // namespace reelbase::reports::testing
