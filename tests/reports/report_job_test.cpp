/*
 * Runs ReportJob directly on an in-memory sink, without a screen. A progress sink counts the
 * movies sent and can stop the run. One test stops a run midway and checks that nothing after the
 * stop reaches the output. For a printer, it also checks that the stopped run ends by ejecting the
 * page and resetting the printer. The other test lets a run finish and checks the count line and
 * the finished call.
 */
#include <gtest/gtest.h>

#include <string>

#include "golden.h"
#include "report_fixture.h"
#include "reports/engine/list_engine.h"

// The engine's job on its own: a progress sink that stops the run.
namespace reelbase::reports::testing {
namespace {

struct StringSink : platform::ByteSink {
  std::string bytes;
  // Every write is appended, so the test can compare the whole output.
  void write(std::string_view more) override { bytes.append(more); }
};

// Stops after `limit` movies and remembers what it was told.
struct StoppingProgress : platform::ProgressSink {
  explicit StoppingProgress(std::int64_t limit) : limit(limit) {}
  Answer movieSent(std::int64_t movies) override {
    last = movies;
    // With a limit of 3, counts 1 and 2 get GoOn and count 3 gets Stop, so exactly three movies
    // are written.
    return movies >= limit ? Answer::Stop : Answer::GoOn;
  }
  void finished(std::int64_t) override { finishedCalled = true; }
  std::int64_t limit;
  std::int64_t last = 0;
  bool finishedCalled = false;
};

TEST(ReportJob, AStoppedPrinterJobEjectsThePageAndResetsThePrinter) {
  ReportFixture f;
  f.addFilms(numberedFilms("DRAMA", "TEARS", 10));
  Context& ctx = f.context();
  // Readable markers make the reset codes easy to find in the sink's bytes.
  PrinterCodes codes{"<pitch>", "<font>", "<quality>", "<reset>"};
  // The same stop is tried for both destinations. Only the printer run ends with a form feed and
  // the reset code.
  for (Destination destination : {Destination::Printer, Destination::File}) {
    StringSink sink;
    ReportJob job(sink, destination, JobTexts{"SMITH FAMILY", {2024, 4, 9}, codes});
    StoppingProgress progress(3);
    auto movies = listMovies(ctx.database.file(), ListName::Summary, destination);
    EXPECT_EQ(job.list(ListName::Summary, *movies, progress), RunEnd::Stopped);
    EXPECT_EQ(progress.last, 3);
    EXPECT_FALSE(progress.finishedCalled);
    EXPECT_NE(sink.bytes.find("TEARS 003"), std::string::npos);
    EXPECT_EQ(sink.bytes.find("TEARS 004"), std::string::npos);
    EXPECT_EQ(sink.bytes.find("You have"), std::string::npos);
    std::string ending = destination == Destination::Printer ? "\f\r\n<reset>\r\n" : "";
    // "TEARS 003" is padded with 31 spaces before PG, 1990 and 83. The 83 comes from
    // numberedFilms' 80 + 3 % 50.
    std::string tail = "TEARS 003" + std::string(31, ' ') + "PG     1990      83\r\n" + ending;
    EXPECT_EQ(sink.bytes.substr(sink.bytes.size() - tail.size()), tail);
  }
}

TEST(ReportJob, ARunToTheEndIsToldItsLastCount) {
  ReportFixture f;
  f.addFilms(numberedFilms("DRAMA", "TEARS", 4));
  StringSink sink;
  ReportJob job(sink, Destination::File, JobTexts{"SMITH FAMILY", {2024, 4, 9}, {}});
  StoppingProgress progress(100);
  auto movies = listMovies(f.context().database.file(), ListName::Complete, Destination::File);
  EXPECT_EQ(job.list(ListName::Complete, *movies, progress), RunEnd::Done);
  // After endList(4), the sink must end with the count line and a form feed, and finished must
  // have been called.
  job.endList(4);
  EXPECT_EQ(progress.last, 4);
  EXPECT_TRUE(progress.finishedCalled);
  EXPECT_TRUE(sink.bytes.ends_with("You have  4 movies in your library\r\n\f\r\n"));
}

}  // namespace
}  // namespace reelbase::reports::testing
