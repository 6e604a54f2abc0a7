/*
 * Builds the PrintRequest for a list from the workspace settings and the printer codes. It also
 * decides plain-text mode by whether every code is empty.
 */
#include "reports/engine/print_request.h"

#include "platform/printer/queue_setting.h"

namespace reelbase::reports {

bool isPlainDriver(const PrinterCodes& codes) {
  return codes.pitch.empty() && codes.font.empty() && codes.letterQuality.empty() &&
         codes.reset.empty();
}

platform::PrintRequest printRequest(const Workspace& workspace, const PrinterCodes& codes,
                                    platform::PrintWatch* watch) {
  platform::PrintRequest request;
  request.setting = workspace.environment.printer;
  // The chosen queue is read only when the environment names no printer.
  if (request.setting.empty()) request.queue = platform::readChosenQueue(workspace.directory);
  request.cupsServer = workspace.environment.cupsServer;
  // A driver whose codes are all empty is sent as plain text.
  request.plainText = isPlainDriver(codes);
  request.title = "Reelbase list";
  request.watch = watch;
  request.idleLimit = workspace.environment.printIdleLimit;
  return request;
}

}  // namespace reelbase::reports
