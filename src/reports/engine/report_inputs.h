#pragma once

#include <optional>
#include <string>

#include "platform/workspace.h"

// What a report reads before it prints: the library name and the printer codes.
namespace reelbase::reports {

// The four text items of the default printer file, in file order.
struct PrinterCodes {
  std::string pitch;
  std::string font;
  std::string letterQuality;
  std::string reset;
};

// The one text item of REELBASE.NAM (a missing file is a run-time error).
std::string readLibraryName(const Workspace& workspace);

// The codes of REELBASE.PRN, or nothing when no printer has been chosen yet (no such file).
std::optional<PrinterCodes> readPrinterCodes(const Workspace& workspace);

}  // namespace reelbase::reports
