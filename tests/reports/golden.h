#pragma once

#include <string>
#include <string_view>

// Golden files of report bytes, beside the tests in tests/reports/golden. A mismatch fails the
// test with a readable line-by-line difference and keeps the actual bytes in the build directory
// (reports-actual/NAME.txt). With REELBASE_UPDATE_GOLDEN=1 the golden file is written instead.
namespace reelbase::reports::testing {

void expectGolden(std::string_view name, const std::string& actual);

// The bytes as readable lines: split at CR LF, other control bytes shown as <ESC>, <FF>, <0x01>.
std::string readable(std::string_view bytes);

}  // namespace reelbase::reports::testing
