#include "import/csv_reader.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace reelbase::importer {
namespace {

using reelbase::testing::TempDir;

struct Read {
  std::int64_t line;
  std::vector<std::string> fields;
  bool unclosed = false;

  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
  *out << "line " << read.line << (read.unclosed ? " unclosed" : "") << ":";
  for (const auto& field : read.fields) *out << " [" << field << "]";
}

std::vector<Read> readAll(const std::filesystem::path& file, char separator) {
  SourceText source(file, detectEncoding(file));
  CsvReader reader(source, separator);
  CsvRecord record;
  std::vector<Read> reads;
  while (reader.next(record)) {
    reads.push_back({record.line,
                     {record.fields.begin(), record.fields.begin() + long(record.count)},
                     record.unclosedQuote});
  }
  return reads;
}

struct ReaderCase {
  const char* name;
  std::string bytes;
  char separator;
  std::vector<Read> expected;
};

TEST(CsvReader, ReadsRecordsAsSpreadsheetsWriteThem) {
  const std::vector<ReaderCase> cases = {
      {"LF, plain fields, last line without its end",
       "a,b\nc,d",
       ',',
       {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"CRLF and empty fields", "a,,b\r\n,\r\n", ',', {{1, {"a", "", "b"}}, {2, {"", ""}}}},
      {"quotes: separator, doubled quote, empty quoted",
       "\"x,y\",\"say \"\"hi\"\"\",\"\"\n",
       ',',
       {{1, {"x,y", "say \"hi\"", ""}}}},
      {"a quoted line end keeps the line count right",
       "\"one\r\ntwo\",b\nc,d\n",
       ',',
       {{1, {"one\r\ntwo", "b"}}, {3, {"c", "d"}}}},
      {"semicolons leave commas in values",
       "T;A\nX, Y;1\n",
       ';',
       {{1, {"T", "A"}}, {2, {"X, Y", "1"}}}},
      {"tabs", "T\tA\nX\t\n", '\t', {{1, {"T", "A"}}, {2, {"X", ""}}}},
      {"a lone CR ends a line", "a\rb\r", ',', {{1, {"a"}}, {2, {"b"}}}},
      {"a quote inside a plain value is kept", "ab\"c,d\n", ',', {{1, {"ab\"c", "d"}}}},
      {"blank line between records", "a\n\nb\n", ',', {{1, {"a"}}, {2, {""}}, {3, {"b"}}}},
      {"the end of the file inside quotes",
       "a\n\"open,\n",
       ',',
       {{1, {"a"}}, {2, {"open,\n"}, true}}},
      {"UTF-8 byte-order mark dropped",
       "\xEF\xBB\xBFTitle\nCaf\xC3\xA9\n",
       ',',
       {{1, {"Title"}}, {2, {"Caf\xC3\xA9"}}}},
      {"Windows-1252 bytes become their letters",
       "Caf\xE9;\x80 5\r\n",
       ';',
       {{1, {"Caf\xC3\xA9", "\xE2\x82\xAC 5"}}}},
      {"a byte-order mark before Windows-1252 text",
       "\xEF\xBB\xBFT\xEAte\n",
       ',',
       {{1, {"T\xC3\xAAte"}}}},
      {"bytes Windows-1252 leaves undefined become C1 controls",
       "a\x81\n",
       ',',
       {{1, {"a\xC2\x81"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("in.csv", c.bytes);
    EXPECT_EQ(readAll(dir / "in.csv", c.separator), c.expected);
  }
}

TEST(CsvReader, RecordsAcrossChunkBoundariesAndLongFiles) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "\"row " + std::to_string(i) + "\",\"a\"\"b\"\r\n";
  dir.write("in.csv", bytes);
  auto reads = readAll(dir / "in.csv", ',');
  ASSERT_EQ(reads.size(), 20000u);
  for (int i : {0, 4095, 19999}) {
    EXPECT_EQ(reads[i], (Read{i + 1, {"row " + std::to_string(i), "a\"b"}}));
  }
}

TEST(CsvReader, SeparatorFromTheFirstLine) {
  struct Case {
    std::string_view line;
    char expected;
  };
  for (auto c : std::vector<Case>{{"Title,Year,Type", ','},
                                  {"Title;Year;Type", ';'},
                                  {"Title\tYear\tType", '\t'},
                                  {"\"A,B\";\"C,D\";E", ';'},
                                  {"\"A;B;C\",D,E", ','},
                                  {"Title", ','},
                                  {"Title;Year\nA,B,C,D,E", ';'}}) {
    EXPECT_EQ(detectSeparator(c.line), c.expected) << c.line;
  }
}

TEST(CsvReader, EncodingDecidedByTheWholeFile) {
  TempDir dir;
  std::string utf8 = std::string(100000, 'a') + "\xC3\xA9\n";
  dir.write("utf8.csv", utf8);
  dir.write("late.csv", std::string(100000, 'a') + "\xE9\n");
  dir.write("cut.csv", "a\xC3");
  dir.write("overlong.csv", "\xC0\xAF");
  EXPECT_EQ(detectEncoding(dir / "utf8.csv"), Encoding::Utf8);
  EXPECT_EQ(detectEncoding(dir / "late.csv"), Encoding::Windows1252);
  EXPECT_EQ(detectEncoding(dir / "cut.csv"), Encoding::Windows1252);
  EXPECT_EQ(detectEncoding(dir / "overlong.csv"), Encoding::Windows1252);
}

}  // namespace
}  // namespace reelbase::importer
