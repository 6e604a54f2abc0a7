/*
 * Reads the library name and the printer codes as text items through TextReader. A missing printer
 * file yields no codes instead of an error.
 */
#include "reports/engine/report_inputs.h"

#include "platform/files/program_files.h"
#include "platform/files/text_file.h"

namespace reelbase::reports {

namespace {
using platform::NameFile;
using platform::PrinterFile;
}  // namespace

std::string readLibraryName(const Workspace& workspace) {
  platform::TextReader reader(workspace.directory.pathOf(NameFile), NameFile);
  return reader.readText();
}

std::optional<PrinterCodes> readPrinterCodes(const Workspace& workspace) {
  // Without this check the reader would be opened on a file that does not exist.
  if (!workspace.directory.exists(PrinterFile)) return std::nullopt;
  platform::TextReader reader(workspace.directory.pathOf(PrinterFile), PrinterFile);
  PrinterCodes codes;
  // The four reads follow the file's order: pitch, font, letter quality, reset.
  codes.pitch = reader.readText();
  codes.font = reader.readText();
  codes.letterQuality = reader.readText();
  codes.reset = reader.readText();
  return codes;
}

}  // namespace reelbase::reports
