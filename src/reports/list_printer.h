#pragma once

#include <memory>
#include <string>

#include "platform/context.h"
#include "platform/escape_watch.h"
#include "platform/printer/printer.h"
#include "reports/engine/report_inputs.h"
#include "reports/engine/report_output.h"

// The printer side of a list printed from the menu: the printer the settings name, opened for
// the driver, with Escape watched on the screen while the list goes out.
namespace reelbase::reports {

class ListPrinter final : public platform::ByteSink {
 public:
  ListPrinter(Context& ctx, const PrinterCodes& codes);
  void write(std::string_view bytes) override { printer_->write(bytes); }
  // Shows a failing printer now (the type list asks it after each type).
  void check() { printer_->check(); }
  // Ends the job and tells the user where the list went.
  void finish(Context& ctx);

 private:
  platform::EscapeWatch watch_;
  std::unique_ptr<platform::Printer> printer_;
};

// The box lines that tell where a printed list went: "Sent to PDF as job 17" (on two lines at
// most), then the printer's note, if any, on lines of its own.
std::string sentText(const platform::PrintedTo& printed);

}  // namespace reelbase::reports
