/*
 * Turns screens into text for tests. pasteableScreen writes each row with trailing blanks cut
 * inside a raw string literal, and screenIs splits the expected text into rows and trims them the
 * same way, so trailing spaces never count on either side and a failure message can be pasted back
 * as the new expectation.
 */
#include "support/screen_text.h"

#include <sstream>
#include <vector>

namespace reelbase::testing {

namespace {

std::string trimmedRight(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

std::vector<std::string> expectedRows(std::string_view expected) {
  // Only one leading newline is dropped, so the raw string may open on a line of its own; a second
  // newline would make the first expected row empty.
  if (!expected.empty() && expected.front() == '\n') expected.remove_prefix(1);
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (;;) {
    auto end = expected.find('\n', start);
    // With no newline left, end is npos and substr takes the rest; an expected text ending in '\n'
    // therefore yields one more, empty, row.
    rows.push_back(trimmedRight(std::string(expected.substr(start, end - start))));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return rows;
}

}  // namespace

std::string pasteableScreen(const platform::Screen& screen) {
  std::string out = "R\"(\n";
  for (int row = 1; row <= screen.rows(); ++row) {
    out += trimmedRight(screen.rowText(row));
    out += row < screen.rows() ? "\n" : ")\"";
  }
  return out;
}

::testing::AssertionResult screenIs(const platform::Screen& screen, std::string_view expected) {
  auto rows = expectedRows(expected);
  std::ostringstream differences;
  // A row count mismatch is noted but the rows are still compared, and rows missing from the
  // expectation count as empty.
  if (rows.size() != static_cast<std::size_t>(screen.rows())) {
    differences << "the expected screen has " << rows.size() << " rows, the screen "
                << screen.rows() << "\n";
  }
  for (int row = 1; row <= screen.rows(); ++row) {
    auto index = static_cast<std::size_t>(row - 1);
    std::string want = index < rows.size() ? rows[index] : "";
    std::string got = trimmedRight(screen.rowText(row));
    if (got != want) {
      differences << "row " << row << "\n  expected: " << want << "\n  actual:   " << got << "\n";
    }
  }
  if (differences.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences.str() << "The screen, ready to paste:\n"
                                       << pasteableScreen(screen);
}

}  // namespace reelbase::testing
