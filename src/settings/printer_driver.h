#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/context.h"

// Printer driver files: four lines of three control bytes each (pitch, font, letter quality,
// printer reset), every line ended by CR LF, so a driver file is always 20 bytes long.
namespace reelbase::settings {

inline constexpr int DriverCodeCount = 12;

// Asks for a printer name and its twelve codes and writes NAME.PRD in the program's directory.
// Escape in either window writes nothing.
void createPrinterDriver(Context& ctx);

// The 20 bytes of a driver file from the texts of the twelve code fields: the digits of each
// text read as a decimal number (no digits: 0). A number above 255 cannot be one byte: run-time
// error 5 (Illegal function call), and nothing is returned.
std::string driverFileBytes(const std::array<std::string, DriverCodeCount>& codeTexts);

// True when `name` can stand as a driver's name in the program's directory: not empty, and no
// path separator, wildcard or control character that would make NAME.PRD point elsewhere.
bool isPlainPrinterName(std::string_view name);

}  // namespace reelbase::settings
