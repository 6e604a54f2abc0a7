#include "reports/engine/report_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/clock.h"
#include "reports/engine/number_format.h"

namespace reelbase::reports {
namespace {

struct StringSink : platform::ByteSink {
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

std::string printed(const std::vector<std::string>& items, int width = ReportOutput::PrinterWidth) {
  StringSink sink;
  ReportOutput out(sink, width);
  for (const auto& item : items) {
    if (item == "<end>")
      out.endLine();
    else
      out.item(item);
  }
  out.flush();
  return sink.text;
}

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(NumberFormat, Table) {
  struct Case {
    std::int64_t value;
    std::string plain, three, one, digits;
  } cases[] = {
      {7, " 7 ", "  7", "7", "7"},
      {95, " 95 ", " 95", "95", "95"},
      {120, " 120 ", "120", "120", "120"},
      {0, " 0 ", "  0", "0", "0"},
      {-5, "-5 ", " -5", "-5", "-5"},
      {40000, " 40000 ", "40000", "40000", "40000"},
      {3000000000, " 3000000000 ", "3000000000", "3000000000", "3000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(plainNumber(c.value), c.plain);
    EXPECT_EQ(threePlaces(c.value), c.three);
    EXPECT_EQ(onePlace(c.value), c.one);
    EXPECT_EQ(digits(c.value), c.digits);
  }
}

TEST(NumberFormat, DateIsMonthDayYear) {
  EXPECT_EQ(dateText(platform::Date{2024, 4, 9}), "04-09-2024");
  EXPECT_EQ(dateText(platform::Date{1991, 12, 31}), "12-31-1991");
}

TEST(PrinterLine, ItemsThatFitStayOnTheLine) {
  EXPECT_EQ(printed({"abc", "def", "<end>"}), "abcdef\r\n");
}

TEST(PrinterLine, ItemThatDoesNotFitStartsANewLine) {
  // 75 columns used, 6 more do not fit in the 5 left.
  EXPECT_EQ(printed({blanks(75), "123456", "<end>"}), blanks(75) + "\r\n123456\r\n");
  // Exactly what is left fits; the line end after the 80th column follows at once, and the
  // report's own line end then gives an empty line.
  EXPECT_EQ(printed({blanks(75), "12345", "<end>"}), blanks(75) + "12345\r\n\r\n");
}

TEST(PrinterLine, ItemWiderThanALineOnAnEmptyLineIsBrokenAfterColumn80) {
  std::string wide(85, 'x');
  EXPECT_EQ(printed({wide, "<end>"}), std::string(80, 'x') + "\r\nxxxxx\r\n");
}

TEST(PrinterLine, ControlCharactersTakeNoColumn) {
  // The printer codes and the form feed count nothing: 80 letters after them still fit.
  std::string codes = "\x1b\x0f\f";
  EXPECT_EQ(printed({codes, std::string(79, 'a'), "b", "<end>"}),
            codes + std::string(79, 'a') + "b\r\n\r\n");
}

TEST(PrinterLine, CarriageReturnStartsTheCountAgain) {
  EXPECT_EQ(printed({blanks(70), "ab\rcd", std::string(78, 'e'), "<end>"}),
            blanks(70) + "ab\rcd" + std::string(78, 'e') + "\r\n\r\n");
}

TEST(PrinterLine, CharactersCountNotBytes) {
  // 78 blanks and two two-byte characters make exactly 80 columns.
  EXPECT_EQ(printed({blanks(78), "\xc3\xa9\xc3\xa9", "<end>"}),
            blanks(78) + "\xc3\xa9\xc3\xa9\r\n\r\n");
  EXPECT_EQ(printed({blanks(79), "\xc3\xa9\xc3\xa9", "<end>"}),
            blanks(79) + "\r\n\xc3\xa9\xc3\xa9\r\n");
}

TEST(PrinterLine, LineEndAndPageEject) {
  StringSink sink;
  ReportOutput out(sink, ReportOutput::PrinterWidth);
  out.line("x");
  out.pageEject();
  out.flush();
  EXPECT_EQ(sink.text, "x\r\n\f\r\n");
  EXPECT_EQ(out.column(), 0);
}

TEST(FileLine, LinesAreNeverBroken) {
  std::string wide(87, 'x');
  EXPECT_EQ(printed({blanks(75), "123456", wide, "<end>"}, ReportOutput::Unlimited),
            blanks(75) + "123456" + wide + "\r\n");
}

TEST(ReportOutput, LargeOutputPassesThroughInBlocks) {
  StringSink sink;
  ReportOutput out(sink, ReportOutput::Unlimited);
  std::string line(70, 'z');
  for (int i = 0; i < 5000; ++i) out.line(line);
  EXPECT_FALSE(sink.text.empty());  // passed on before the end
  out.flush();
  EXPECT_EQ(sink.text.size(), 5000u * 72u);
}

// Items of any size, larger than the output's blocks too, reach the sink whole and in order,
// wherever the blocks' seams fall.
TEST(ReportOutput, ItemsOfAnySizeReachTheSinkInOrder) {
  std::string large(200'000, ' ');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 23);
  for (std::size_t lead : {0, 1, 65'535, 65'536, 70'000}) {
    SCOPED_TRACE(lead);
    StringSink sink;
    ReportOutput out(sink, ReportOutput::Unlimited);
    std::string expected;
    for (const std::string& item : {std::string(lead, 'x'), large, std::string("<"),
                                    large.substr(7, 65'536), std::string(">")}) {
      out.item(item);
      expected += item;
    }
    out.endLine();
    out.flush();
    EXPECT_TRUE(sink.text == expected + "\r\n");
  }
}

}  // namespace
}  // namespace reelbase::reports
