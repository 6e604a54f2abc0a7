/*
 * Checks the CSV writer. appendCsvField quotes a value only when it holds a comma, a double quote,
 * a CR or an LF, doubling every inner quote. appendCsvRow joins fields with commas and ends each
 * row with CRLF.
 */
#include "export/csv_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace reelbase::exporting {
namespace {

TEST(CsvWriter, QuotesOnlyTheFieldsThatNeedIt) {
  // Semicolons, tabs, outer blanks and a leading quote-equals pass through unchanged; only commas,
  // quotes and line breaks force quoting.
  const std::pair<std::string_view, std::string_view> Cases[] = {
      {"", ""},
      {"PLAIN TEXT", "PLAIN TEXT"},
      {"  blanks kept  ", "  blanks kept  "},
      {"A, B", "\"A, B\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"line\r\nend", "\"line\r\nend\""},
      {"lone\nfeed", "\"lone\nfeed\""},
      {"lone\rreturn", "\"lone\rreturn\""},
      {"semi;colon\ttab", "semi;colon\ttab"},
      {"AMÉLIE, ÇA VA", "\"AMÉLIE, ÇA VA\""},
      {"'=1+1", "'=1+1"},
  };
  for (const auto& [value, expected] : Cases) {
    std::string out;
    appendCsvField(out, value);
    EXPECT_EQ(out, expected) << value;
  }
}

TEST(CsvWriter, RowsJoinFieldsWithCommasAndEndWithCrLf) {
  std::string out;
  const std::array<std::string_view, 4> row = {"A", "", "B,C", ""};
  appendCsvRow(out, row);
  // A row of one empty field writes nothing but its CRLF.
  appendCsvRow(out, std::array<std::string_view, 1>{""});
  EXPECT_EQ(out, "A,,\"B,C\",\r\n\r\n");
}

}  // namespace
}  // namespace reelbase::exporting
