#include "reports/engine/report_run.h"

#include <gtest/gtest.h>

#include <string>

#include "reports/engine/layouts.h"

namespace reelbase::reports {
namespace {

struct StringSink : platform::ByteSink {
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// 40,000 movies: more than a 16-bit counter holds. One type: the empty line and 49 movies fill
// page 1, then 50 movies a page, so movie 40,000 stands alone on page 801.
TEST(ReportRun, CountersReachBeyond32767) {
  StringSink sink;
  ReportOutput out(sink, ReportOutput::Unlimited);
  std::string previousType;
  PageTexts texts{titleLine("BIG"), "04-09-2024", "", ""};
  ReportRun run(out, formats::SummaryFile, texts, previousType);
  run.firstPage();
  catalogue::MovieRow movie;
  movie.category = "DRAMA     ";
  movie.title = std::string(40, 'T');
  movie.mpaaRating = "PG   ";
  movie.year = "1990";
  movie.time = 90;
  for (int i = 0; i < 40000; ++i) run.movie(movie);
  run.closingLine(run.movies());
  out.flush();
  EXPECT_EQ(run.movies(), 40000);
  EXPECT_EQ(run.page(), 801);
  EXPECT_EQ(run.lines(), 1);
  EXPECT_NE(sink.text.find("\r\nPage:  801 " + std::string(50, ' ') + "04-09-2024\r\n"),
            std::string::npos);
  EXPECT_TRUE(sink.text.ends_with("\r\nYou have  40000 movies in your library\r\n"));
}

}  // namespace
}  // namespace reelbase::reports
