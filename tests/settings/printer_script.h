#pragma once

#include <initializer_list>
#include <string>

#include "platform/base/text.h"
#include "support/program/program_harness.h"

// Key scripts shared by the printer driver and printer selection tests.
namespace reelbase::testing {

// From the start-up message to the printer options box (Utilities, Printer).
inline void openPrinterOptions(ProgramHarness& h) {
  h.acceptVersionMessage();
  h.press(platform::Event::alt('U'));
  h.press(platform::Event::text('P'));
}

// The printer options box, answered with "Create".
inline void chooseCreate(ProgramHarness& h) {
  openPrinterOptions(h);
  h.press(platform::Key::Tab);
  h.press(platform::Key::Enter);
}

// `count` characters of a screen from (row, column) on.
inline std::string cellsOf(const platform::Screen& screen, int row, int column, int count) {
  std::u32string out;
  for (int c = column; c < column + count && c <= platform::Screen::Columns; ++c) {
    out.push_back(screen.at(row, c).ch);
  }
  return platform::encodeUtf8(out);
}

// Bytes given as numbers, so that zero bytes read plainly in a test.
inline std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int value : values) out += static_cast<char>(value);
  return out;
}

}  // namespace reelbase::testing
