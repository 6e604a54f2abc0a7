#pragma once

#include <optional>
#include <string>

#include "platform/context.h"

// The reports' own windows: the printing window and the print-to-file dialog.
namespace reelbase::reports {

// Window 1 with the title "Printing", where the progress text stands.
void openPrintingWindow(Context& ctx);
void closePrintingWindow(Context& ctx);

// Asks for the name of the file to write a list into (default MOVIES.LST). Returns the name,
// with window 1 still open for the progress text, or nothing when the user pressed Escape.
// A name of one of the program's own files is refused with a message, and asked for again.
std::optional<std::string> askFileName(Context& ctx);

// The name as the file route uses it: "CON" in any mix of capitals becomes "Movies.Lst".
std::string fileNameFor(const std::string& typed);

}  // namespace reelbase::reports
