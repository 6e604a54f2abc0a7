/*
 * Reads the printer setting and opens the matching printer. An empty setting means CUPS, a leading
 * "|" means a shell command, and anything else a path; commands and paths go to FdPrinter.
 */
#include "platform/printer/printer.h"

#include "platform/printer/cups_printer.h"
#include "platform/printer/fd_printer.h"

namespace reelbase::platform {

PrinterTarget printerTarget(std::string_view setting) {
  if (setting.empty()) return {PrinterTarget::Kind::Cups, {}};
  // Only the first "|" is stripped: "|lpr -P x" runs "lpr -P x".
  if (setting.front() == '|') return {PrinterTarget::Kind::Command, std::string(setting.substr(1))};
  return {PrinterTarget::Kind::Path, std::string(setting)};
}

std::unique_ptr<Printer> openPrinter(const PrintRequest& request) {
  PrinterTarget target = printerTarget(request.setting);
  switch (target.kind) {
    case PrinterTarget::Kind::Command:
      return FdPrinter::startCommand(target.target, request);
    case PrinterTarget::Kind::Path:
      return FdPrinter::openPath(target.target, request);
    case PrinterTarget::Kind::Cups:
      break;
  }
  return openCupsPrinter(request);
}

}  // namespace reelbase::platform
