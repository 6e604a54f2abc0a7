#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/screen/screen.h"

// Whole screens stated as text in tests, the way screen tests of text editors do: the expected
// rows as one raw string, compared row by row without trailing blanks (25 rows, or more on a
// lengthened screen).
namespace reelbase::testing {

// The screen as a raw string literal, ready to paste into a test as its expected screen.
std::string pasteableScreen(const platform::Screen& screen);

// Whether the screen shows `expected`: its rows joined by '\n' (a first empty line is ignored),
// trailing blanks of each row not counted. A mismatch names the rows that differ and prints the
// whole screen ready to paste.
::testing::AssertionResult screenIs(const platform::Screen& screen, std::string_view expected);

}  // namespace reelbase::testing
