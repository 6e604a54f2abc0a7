/*
 * Checks the DOS-style text file layer against real files in a temporary directory: TextReader
 * splits bytes into text items and 16-bit numbers, TextWriter writes integer and string lines, and
 * replaceFile swaps a file's contents whole. Each reader test writes bytes with TempDir, opens a
 * reader over that path with a display name, and reads until a RuntimeError. It then compares both
 * what was read and the error code, and the error tests check that an error reports the display
 * name rather than the path. The last test reads printer driver files from the source tree found
 * through REELBASE_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/files/error_expectation.h"
#include "platform/files/text_file.h"
#include "support/temp_dir.h"

namespace reelbase::platform {
namespace {

using testing::allNames;
using testing::FileSizeLimit;
using testing::raisedBy;
using namespace std::string_literals;

// One reader input and the text items expected from it, in order; every case must also end with
// InputPastEnd and leave the reader at its end.
struct TextCase {
  std::string bytes;
  std::vector<std::string> items;  // then reading once more is 62
};

// Reads items until a run-time error; returns the items and the error's number.
template <class Item, class Read>
std::pair<std::vector<Item>, int> readAll(TextReader& reader, Read read) {
  std::vector<Item> items;
  // The guard caps the loop at 100 reads, so a reader that never raises ends the test instead of
  // hanging; the code 0 returned then shows that no error came.
  for (int guard = 0; guard < 100; ++guard) {
    try {
      items.push_back(read(reader));
    } catch (const RuntimeError& error) {
      // The items read before the error come back with its code, so a case can check both what was
      // read and how reading stopped.
      return {items, error.code()};
    }
  }
  return {items, 0};
}

TEST(TextReader, ReadsTextItemsByTheDosRules) {
  // Blanks around an item are dropped, and a comma, CR LF or lone CR ends it. A quoted item keeps
  // commas and line ends, and whatever follows it up to the next separator is skipped. Bare LF and
  // NUL bytes vanish, byte 0x1A ends the input, and a file of only blanks holds no item. For
  // example, "x \0 \r\n" loses its NUL and then its blanks, leaving "x".
  const TextCase cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"abc\r\n", {"abc"}},
      {"  lead, trail  \r\n", {"lead", "trail"}},
      {"a,b\r\nc\r\n", {"a", "b", "c"}},
      {",,", {"", ""}},
      {"\r\n\r\n", {"", ""}},
      {"   ", {}},
      {"\"x, y\" ignored,next\r\n", {"x, y", "next"}},
      {"  \"q\"\r\n", {"q"}},
      {"\"a\r\nb\"\r\n", {"a\r\nb"}},
      {"\"unterminated", {"unterminated"}},
      {"a\nb\0c\r\n"s, {"abc"}},
      {"a\rb", {"a", "b"}},
      {"a\r", {"a"}},
      {"ab\x1a"
       "cd\r\n",
       {"ab"}},
      {"\x1a", {}},
      {"\x1b\x0f\0\r\n\0\0\0\r\n"s, {"\x1b\x0f", ""}},
      {"\xff\xfe\x01\x7f", {"\xff\xfe\x01\x7f"}},
      {"x \0 \r\n"s, {"x"}},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    // One name is rewritten for each case, so each reader sees only that case's bytes.
    dir.write("T.TXT", c.bytes);
    TextReader reader(dir / "T.TXT", "T.TXT");
    auto [items, code] = readAll<std::string>(reader, [](TextReader& r) { return r.readText(); });
    EXPECT_EQ(items, c.items) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(code, error::InputPastEnd) << ::testing::PrintToString(c.bytes);
    // The reader must report its end even when the input stopped at a 0x1A byte with more bytes
    // after it.
    EXPECT_TRUE(reader.atEnd());
  }
}

TEST(TextReader, ReadsNumericItemsAndStopsAtTheFirstBadOne) {
  struct NumberCase {
    std::string bytes;
    std::vector<std::int16_t> numbers;
    int endCode;
  };
  // Numbers are read as 16-bit values. Leading zeros, a plus sign or quotes are accepted, letters
  // after the digits are dropped ("12abc" gives 12), and text with no digits gives 0. A value
  // outside -32768 to 32767 raises Overflow instead of being returned: "1 32768" gives 1 and then
  // Overflow.
  const NumberCase cases[] = {
      {" 4 \r\n", {4}, error::InputPastEnd},
      {"-12 \r\n 7 \r\n", {-12, 7}, error::InputPastEnd},
      {"1 2,3\r\n", {1, 2, 3}, error::InputPastEnd},
      {"32767 -32768", {32767, -32768}, error::InputPastEnd},
      {"+5,\"-3\"", {5, -3}, error::InputPastEnd},
      {"000000000000000042", {42}, error::InputPastEnd},
      {"abc", {0}, error::InputPastEnd},
      {"12abc", {12}, error::InputPastEnd},
      {"-", {0}, error::InputPastEnd},
      {"7\x1a 8", {7}, error::InputPastEnd},
      {"", {}, error::InputPastEnd},
      {"1 32768", {1}, error::Overflow},
      {"-32769", {}, error::Overflow},
      {"99999999999999999999999999", {}, error::Overflow},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    dir.write("N.CFG", c.bytes);
    TextReader reader(dir / "N.CFG", "N.CFG");
    auto [numbers, code] =
        readAll<std::int16_t>(reader, [](TextReader& r) { return r.readNumber(); });
    EXPECT_EQ(numbers, c.numbers) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(code, c.endCode) << ::testing::PrintToString(c.bytes);
  }
}

TEST(TextReader, ErrorsNameTheFile) {
  testing::TempDir dir;
  dir.write("REELBASE.CFG", "70000");
  TextReader overflowing(dir / "REELBASE.CFG", "REELBASE.CFG");
  // 70000 is past 32767, so the very first read overflows.
  auto overflow = raisedBy([&] { overflowing.readNumber(); });
  EXPECT_EQ(overflow.code, error::Overflow);
  EXPECT_EQ(overflow.subject, "REELBASE.CFG");

  dir.write("REELBASE.NAM", "");
  TextReader empty(dir / "REELBASE.NAM", "REELBASE.NAM");
  auto pastEnd = raisedBy([&] { empty.readText(); });
  EXPECT_EQ(pastEnd.code, error::InputPastEnd);
  EXPECT_EQ(pastEnd.subject, "REELBASE.NAM");

  // Opening fails inside the constructor: a missing file gives FileNotFound, a missing directory
  // on the way gives PathNotFound, and a directory in place of a file gives PathFileAccess.
  auto missing = raisedBy([&] { TextReader(dir / "REELBASE.PRN", "REELBASE.PRN"); });
  EXPECT_EQ(missing.code, error::FileNotFound);
  EXPECT_EQ(missing.subject, "REELBASE.PRN");
  EXPECT_EQ(raisedBy([&] { TextReader(dir / "NO" / "X", "X"); }).code, error::PathNotFound);
  EXPECT_EQ(raisedBy([&] { TextReader(dir.path(), "DIR"); }).code, error::PathFileAccess);
}

// A file far larger than the reader's buffer, with no line end at all, is read in one pass and
// its one item is cut to the item limit; items after a long one keep their places.
TEST(TextReader, LongLinesAreCutAndTheFollowingItemsKeepTheirPlaces) {
  testing::TempDir dir;
  // 300000 bytes is far beyond MaxItemLength; the rest of the cut line is skipped, which is why
  // "next" still comes second.
  std::string longLine(300000, 'x');
  dir.write("BIG", longLine + "\r\nnext\r\n" + longLine);
  TextReader reader(dir / "BIG", "BIG");
  EXPECT_EQ(reader.readText(), std::string(TextReader::MaxItemLength, 'x'));
  EXPECT_EQ(reader.readText(), "next");
  EXPECT_EQ(reader.readText().size(), TextReader::MaxItemLength);
  EXPECT_TRUE(reader.atEnd());
}

// Each integer line carries a leading space for a non-negative value or a minus sign, then a
// trailing space and CR LF. Strings are written raw, NUL included, followed by CR LF. The LONG_MIN
// line shows writeInteger takes a long, and its expected text assumes a 64-bit long.
TEST(TextWriter, WritesIntegerAndStringLinesByteForByte) {
  testing::TempDir dir;
  TextWriter writer(dir / "OUT", "OUT");
  writer.writeInteger(4);
  writer.writeInteger(-12);
  writer.writeInteger(0);
  writer.writeInteger(LONG_MIN);
  writer.writeString("\x1b\x0f\0"s);
  writer.writeString("");
  writer.commit();
  // Contents are compared only after commit.
  EXPECT_EQ(dir.read("OUT"), " 4 \r\n-12 \r\n 0 \r\n-9223372036854775808 \r\n\x1b\x0f\0\r\n\r\n"s);

  // Only the first three numbers are read back, because the fourth, LONG_MIN, is far outside the
  // 16-bit range readNumber accepts.
  TextReader reader(dir / "OUT", "OUT");
  EXPECT_EQ(reader.readNumber(), 4);
  EXPECT_EQ(reader.readNumber(), -12);
  EXPECT_EQ(reader.readNumber(), 0);
}

TEST(ReplaceFile, ReplacesTheWholeFileAndKeepsNoTemporaryFile) {
  testing::TempDir dir;
  // The old contents are longer than the new ones, so the check shows that the whole file is
  // replaced rather than overwritten in place; allNames then shows that no other file is left
  // beside it.
  dir.write("REELBASE.NAM", std::string(1000, 'o'));
  replaceFile(dir / "REELBASE.NAM", "new\r\n", "REELBASE.NAM");
  EXPECT_EQ(dir.read("REELBASE.NAM"), "new\r\n");
  EXPECT_EQ(allNames(dir.path()), std::vector<std::string>{"REELBASE.NAM"});
}

// Each failure leaves what was there before and no temporary file. The failing write is made
// real by a file size limit (EFBIG), which holds for root too.
TEST(ReplaceFile, AFailedReplaceLeavesTheOldFileWhole) {
  testing::TempDir dir;
  dir.write("REELBASE.CFG", " 4 \r\n");
  std::filesystem::create_directory(dir / "SUB");
  std::string big(8192, 'n');

  int diskFull;
  {
    // The limit is scoped, so it ends before the other calls and the checks. The 8192-byte
    // contents pass the 4096-byte limit, so the write fails.
    FileSizeLimit limit(4096);
    diskFull = raisedBy([&] { replaceFile(dir / "REELBASE.CFG", big, "REELBASE.CFG"); }).code;
  }
  EXPECT_EQ(diskFull, error::DiskFull);
  // A directory as the target gives PathFileAccess, and the directory must still be empty
  // afterwards.
  EXPECT_EQ(raisedBy([&] { replaceFile(dir / "SUB", "x", "SUB"); }).code, error::PathFileAccess);
  EXPECT_EQ(raisedBy([&] { replaceFile(dir / "NO" / "X", "x", "X"); }).code, error::PathNotFound);

  EXPECT_EQ(dir.read("REELBASE.CFG"), " 4 \r\n");
  // Only the old file and the directory remain after all three failures.
  EXPECT_EQ(allNames(dir.path()), (std::vector<std::string>{"REELBASE.CFG", "SUB"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "SUB"));
}

TEST(ReplaceFile, KeepsTheAccessRightsOfTheFileItReplaces) {
  testing::TempDir dir;
  dir.write("F", "old");
  std::filesystem::permissions(
      dir / "F", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The owner-only rights set just before must survive the replacement.
  replaceFile(dir / "F", "new", "F");
  EXPECT_EQ(std::filesystem::status(dir / "F").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The drivers shipped with the program are 20 bytes and read back as their commands, whole.
TEST(ShippedDrivers, ReadBackAsTheirFourCommands) {
  // Each driver is read as four line items with readText. PLAIN.PRD must give four empty items,
  // and the escape bytes in the other file pass through unchanged.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"PLAIN.PRD", {"", "", "", ""}},
      {"EPSON.PRD", {"\x1bP", "\x1bk\x01", "\x1bx\x01", "\x1b@"}},
  };
  for (const auto& [name, commands] : cases) {
    auto path = std::filesystem::path(REELBASE_SOURCE_DIR) / "data" / "printers" / name;
    // Both drivers must be exactly 20 bytes, and the reader must be at its end after the fourth
    // item, so nothing trails the commands.
    EXPECT_EQ(std::filesystem::file_size(path), 20u) << name;
    TextReader reader(path, name);
    std::vector<std::string> items;
    for (int line = 0; line < 4; ++line) items.push_back(reader.readText());
    EXPECT_EQ(items, commands) << name;
    EXPECT_TRUE(reader.atEnd()) << name;
  }
}

}  // namespace
}  // namespace reelbase::platform
