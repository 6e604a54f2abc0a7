#pragma once

#include "platform/printer/printer.h"
#include "platform/workspace.h"
#include "reports/engine/report_inputs.h"

namespace reelbase::reports {

// The printer job for a list with these codes: the printer the settings name (REELBASE_PRINTER,
// or the CUPS queue chosen in the program), a driver without codes sent as plain text.
platform::PrintRequest printRequest(const Workspace& workspace, const PrinterCodes& codes,
                                    platform::PrintWatch* watch);

// A driver whose four codes are all empty sends no printer codes: plain text.
bool isPlainDriver(const PrinterCodes& codes);

}  // namespace reelbase::reports
