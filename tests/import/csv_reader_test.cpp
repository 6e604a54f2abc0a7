/*
 * Tests the import side. SourceText reads a file in chunks as UTF-8 text; it judges from the first
 * block whether the bytes are UTF-8 or Windows-1252, and refuses a first block that is not text.
 * CsvReader splits that text into records with a given separator. Each record tells the line it
 * starts on, its fields up to a kept limit, its true field count, and whether the file ended
 * inside quotes. detectSeparator picks the separator from a first line.
 */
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

// The one CsvRecord is refilled on every next call, so its kept fields are copied out before the
// next read.
std::vector<Read> readAll(const std::filesystem::path& file, char separator) {
  SourceText source(file, file.string());
  CsvReader reader(source, separator);
  CsvRecord record;
  std::vector<Read> reads;
  while (reader.next(record)) {
    reads.push_back({record.line,
                     {record.fields.begin(), record.fields.begin() + long(record.kept())},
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
  // Quoted fields with doubled quotes, many kilobytes in all, so some records straddle chunk
  // edges.
  for (int i = 0; i < 20000; ++i) bytes += "\"row " + std::to_string(i) + "\",\"a\"\"b\"\r\n";
  dir.write("in.csv", bytes);
  auto reads = readAll(dir / "in.csv", ',');
  ASSERT_EQ(reads.size(), 20000u);
  // Line numbers are 1-based, so row i is on line i + 1.
  for (int i : {0, 4095, 19999}) {
    EXPECT_EQ(reads[i], (Read{i + 1, {"row " + std::to_string(i), "a\"b"}}));
  }
}

TEST(CsvReader, SeparatorFromTheFirstLine) {
  struct Case {
    std::string_view line;
    char expected;
  };
  // Separators inside quotes are ignored: "A,B";"C,D";E gives ';'. A line with none gives ','.
  // Later lines full of commas leave the first line's ';' in place.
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

// The text of a whole input, chunk by chunk.
std::string textOf(const std::filesystem::path& file) {
  // next yields the following piece of text and returns false at the end; the pieces are joined.
  SourceText source(file, file.string());
  std::string text, chunk;
  while (source.next(chunk)) text += chunk;
  return text;
}

TEST(SourceText, EncodingDecidedByTheFirstBlockAndLaterStrayBytesAsWindows1252) {
  TempDir dir;
  // "split" puts C3 A9 across the 65536-byte block edge and still gets é. In "late" the first
  // block is plain ASCII, so only the stray E9 reads as Windows-1252. In "early" a stray byte in
  // the first block makes the whole file Windows-1252, turning valid C3 A9 into "Ã©". Cut and
  // overlong sequences fall back the same way.
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"utf8", std::string(100000, 'a') + "\xC3\xA9\n", std::string(100000, 'a') + "é\n"},
      // A UTF-8 sequence cut by the end of a block is read whole with the next block.
      {"split", std::string(65535, 'a') + "\xC3\xA9", std::string(65535, 'a') + "é"},
      {"late", std::string(100000, 'a') + "\xE9\n", std::string(100000, 'a') + "é\n"},
      {"early", "caf\xE9 \xC3\xA9\n", "café Ã©\n"},
      {"cut", "a\xC3", "aÃ"},
      {"overlong", "\xC0\xAF", "À¯"},
      {"high", "\x80\x81\x9F", "€\xC2\x81Ÿ"},
      {"mark", "\xEF\xBB\xBFTitle", "Title"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    dir.write(c.name, c.bytes);
    EXPECT_EQ(textOf(dir / c.name), c.text) << c.name;
  }
}

TEST(SourceText, AFirstBlockThatIsNotTextIsRefused) {
  TempDir dir;
  // A NUL or a run of control bytes in the first block is refused. A few escape sequences among
  // ordinary text, tabs and CRLF, or a NUL only after the first block, are accepted.
  const struct {
    const char* name;
    std::string bytes;
    bool text;
  } cases[] = {
      {"nul", std::string("Title\n") + '\0' + "x\n", false},
      {"controls", "Title\x1b\x16\x14\x7f\x18\n", false},
      {"one escape", "Title\nHeat\x1b[31m,1995\n" + std::string(40, 'a'), true},
      {"escapes in a short heading", "Foo\x1b[2J,Bar\x1b]0;PWNED\x07\nx,y\n", true},
      {"tabs and line ends", "Title\tYear\r\nHeat\t1995\r\n", true},
      {"nul past the first block", std::string(70000, 'a') + '\0', true},
  };
  for (const auto& c : cases) {
    dir.write(c.name, c.bytes);
    if (c.text) {
      // textOf reads every block, so trouble in any block would surface here.
      EXPECT_NO_THROW(textOf(dir / c.name)) << c.name;
    } else {
      EXPECT_THROW(textOf(dir / c.name), FileRefused) << c.name;
    }
  }
}

TEST(CsvReader, ARecordPastTheLimitIsSkippedWithItsLinesCounted) {
  TempDir dir;
  // MaxRecordBytes + 10 bytes makes each of these records too long.
  std::string huge(MaxRecordBytes + 10, 'x');
  dir.write("in.csv", "a,b\n\"" + huge + "\nstill quoted\",z\n" + huge + "\nlast,row\n" +
                          std::string(MaxRecordBytes + 10, ',') + "\nend\n");
  auto reads = readAll(dir / "in.csv", ',');
  ASSERT_EQ(reads.size(), 6u);
  EXPECT_EQ(reads[0], (Read{1, {"a", "b"}}));
  EXPECT_EQ(reads[1], (Read{2, {}}));
  EXPECT_EQ(reads[2], (Read{4, {}}));
  EXPECT_EQ(reads[3], (Read{5, {"last", "row"}}));
  EXPECT_EQ(reads[4], (Read{6, {}}));
  EXPECT_EQ(reads[5], (Read{7, {"end"}}));
}

TEST(CsvReader, FieldsPastTheKeptOnesAreCountedNotKept) {
  TempDir dir;
  // 5000 commas make 5001 empty fields.
  dir.write("in.csv", std::string(5000, ',') + "\n");
  SourceText source(dir / "in.csv", "in.csv");
  CsvReader reader(source, ',');
  CsvRecord record;
  ASSERT_TRUE(reader.next(record));
  // count keeps the true number while only KeptFields are stored. tooLong stays false: many fields
  // alone do not make a record too long.
  EXPECT_EQ(record.count, 5001u);
  EXPECT_EQ(record.kept(), KeptFields);
  EXPECT_LE(record.fields.size(), KeptFields);
  EXPECT_FALSE(record.tooLong);
}

}  // namespace
}  // namespace reelbase::importer
