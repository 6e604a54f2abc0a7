#pragma once

#include "platform/context.h"

// Settings and utilities: screen colour, library name, printer drivers and selection, backup
// and the help pages. Each command reads its settings files afresh.
namespace reelbase::settings {

// The screen colour from REELBASE.CFG (1, blue, when the file is missing), as a background
// colour 0 to 7.
int readScreenColour(Context& ctx);
void chooseScreenColour(Context& ctx);
void askLibraryName(Context& ctx);
void printerOptions(Context& ctx);
void backup(Context& ctx);
// Shows the help page of item 1 to 10 of the Help menu.
void showHelp(Context& ctx, int page);

}  // namespace reelbase::settings
