#include "reports/engine/layouts.h"

#include <gtest/gtest.h>

#include <string>

namespace reelbase::reports {
namespace {

struct StringSink : platform::ByteSink {
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

catalogue::MovieRow plainMovie() {
  catalogue::MovieRow movie;
  movie.category = "DRAMA     ";
  movie.title = std::string(40, ' ');
  movie.mpaaRating = "PG   ";
  movie.year = "1990";
  movie.time = 90;
  movie.personalRating = 4;
  movie.actor1 = std::string(20, ' ');
  movie.actor2 = std::string(20, ' ');
  movie.comments1 = movie.comments2 = movie.comments3 = std::string(73, ' ');
  return movie;
}

std::string completeBlock(const catalogue::MovieRow& movie) {
  StringSink sink;
  ReportOutput out(sink, ReportOutput::Unlimited);
  sendMovie(out, MovieLayout::Complete, Piece::Blank, "", movie);
  out.flush();
  return sink.text;
}

// Controls are looked for many bytes at a time: one at any place of a text of any length (before,
// across and after the seams of those looks, in a text shorter than one) is printed as "?", and
// bytes that are no controls (a no-break space shares the lead byte of the C1 controls) are
// printed as they are.
TEST(SendMovie, ControlsAtEveryPlaceArePrintedAsQuestionMarks) {
  struct Case {
    std::string bytes, printed;
  } cases[] = {
      {"\x01", "?"},
      {"\x1f", "?"},
      {"\x7f", "?"},
      {"\xc2\x85", "?"},
      {"\xc2\x9f", "?"},
      {"\xc2\xa0", "\xc2\xa0"},
      {"\xc3\xa9", "\xc3\xa9"},
      {"~", "~"},
  };
  for (std::size_t length : {1, 7, 8, 9, 15, 16, 17, 24, 38}) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const Case& c : cases) {
        std::string text = std::string(at, 'a') + c.bytes + std::string(length - at - 1, 'b');
        std::string shown = std::string(at, 'a') + c.printed + std::string(length - at - 1, 'b');
        SCOPED_TRACE(testing::Message() << "length " << length << " at " << at << " "
                                        << testing::PrintToString(c.bytes));
        catalogue::MovieRow movie = plainMovie();
        movie.title = text;
        EXPECT_NE(completeBlock(movie).find("DRAMA " + shown + "  PG"), std::string::npos);
        movie = plainMovie();
        movie.comments2 = text;
        EXPECT_NE(completeBlock(movie).find("\r\n" + shown + "\r\n"), std::string::npos);
      }
    }
  }
}

// Trailing blanks go, however many there are; blanks inside a text stay.
TEST(SendMovie, CompleteBlockTrimsTrailingBlanks) {
  for (std::size_t blanks : {0, 1, 7, 8, 9, 16, 17, 33}) {
    SCOPED_TRACE(blanks);
    catalogue::MovieRow movie = plainMovie();
    movie.title = "A  B" + std::string(blanks, ' ');
    movie.actor1 = std::string(blanks, ' ');
    EXPECT_TRUE(completeBlock(movie).starts_with("DRAMA A  B  PG  90 Minutes"));
    EXPECT_NE(completeBlock(movie).find("\r\nStarring:  and .  This"), std::string::npos);
  }
}

}  // namespace
}  // namespace reelbase::reports
