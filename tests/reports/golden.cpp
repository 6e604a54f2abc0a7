/*
 * Checks report bytes against golden files and explains mismatches as text. lines() turns bytes
 * into readable lines; readable() joins them, and difference() compares them line by line.
 * expectGolden either writes the golden file, or reads it and, on a mismatch, keeps the actual
 * bytes and fails with that difference.
 */
#include "golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "support/temp_dir.h"

namespace reelbase::reports::testing {

namespace {

// Both paths come from build-time macros, the golden files under the source tree and the kept
// actual bytes under the build tree.
std::filesystem::path goldenPath(std::string_view name) {
  return std::filesystem::path(REELBASE_SOURCE_DIR) / "tests/reports/golden" /
         (std::string(name) + ".txt");
}

std::filesystem::path actualPath(std::string_view name) {
  return std::filesystem::path(REELBASE_BINARY_DIR) / "reports-actual" /
         (std::string(name) + ".txt");
}

// Four control bytes get names, any other as two hex digits: byte 1 gives "<0x01>", and eight
// chars hold the longest, seven, plus the terminator.
std::string shown(unsigned char byte) {
  switch (byte) {
    case 27:
      return "<ESC>";
    case 12:
      return "<FF>";
    case 13:
      return "<CR>";
    case 10:
      return "<LF>";
  }
  char text[8];
  std::snprintf(text, sizeof text, "<0x%02X>", byte);
  return text;
}

std::vector<std::string> lines(std::string_view bytes) {
  std::vector<std::string> out;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    // Only CR directly followed by LF ends a line, marked by "|" so trailing blanks stay visible;
    // a lone CR or LF shows as <CR> or <LF>.
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out.push_back(line + "|");
      line.clear();
      ++i;
    } else if (byte < 32) {
      line += shown(byte);
    } else {
      line += static_cast<char>(byte);
    }
  }
  // Bytes after the last CR LF are flagged; "x\r\n" gives just "x|", with nothing after it.
  if (!line.empty()) out.push_back(line + "  (no line end)");
  return out;
}

std::string difference(std::string_view expected, std::string_view actual) {
  auto want = lines(expected);
  auto got = lines(actual);
  std::ostringstream out;
  out << "expected " << want.size() << " lines, got " << got.size() << "\n";
  int shownCount = 0;
  // Lines past the shorter side compare with "(none)", and at most eight differing lines are
  // listed.
  for (std::size_t i = 0; i < std::max(want.size(), got.size()) && shownCount < 8; ++i) {
    std::string a = i < want.size() ? want[i] : "(none)";
    std::string b = i < got.size() ? got[i] : "(none)";
    if (a == b) continue;
    ++shownCount;
    out << "line " << i + 1 << ":\n  expected: " << a << "\n  actual:   " << b << "\n";
  }
  return out.str();
}

}  // namespace

std::string readable(std::string_view bytes) {
  std::string out;
  for (const auto& line : lines(bytes)) out += line + "\n";
  return out;
}

void expectGolden(std::string_view name, const std::string& actual) {
  auto golden = goldenPath(name);
  const char* update = std::getenv("REELBASE_UPDATE_GOLDEN");
  // Only exactly "1" updates; the test then passes without comparing.
  if (update && std::string_view(update) == "1") {
    reelbase::testing::writeBytes(golden, actual);
    return;
  }
  // ASSERT returns at once, so a missing golden file is never read.
  ASSERT_TRUE(std::filesystem::exists(golden)) << "no golden file " << golden;
  std::string expected = reelbase::testing::readBytes(golden);
  if (expected == actual) return;
  auto kept = actualPath(name);
  std::filesystem::create_directories(kept.parent_path());
  reelbase::testing::writeBytes(kept, actual);
  ADD_FAILURE() << "report " << name << " differs from " << golden << " (actual kept in " << kept
                << ")\n"
                << difference(expected, actual);
}

}  // namespace reelbase::reports::testing
