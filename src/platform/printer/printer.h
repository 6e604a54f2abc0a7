#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer/print_watch.h"

namespace reelbase::platform {

// Where a finished job went: "PDF as job 17", "/dev/lp0", "the command lpr"; and a note when
// the job waits (a stopped queue holds it), or empty.
struct PrintedTo {
  std::string where;
  std::string note;
};

// Where a list's bytes go. Failures are PrintFailure run-time errors that say what the user can
// do; Escape (asked through the watch) ends the job with PrintCancelled. A printer dropped
// before finish() cancels its job: a CUPS job is cancelled, a command's processes are ended and
// reaped, so nothing is left running.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void write(std::string_view bytes) = 0;
  // Waits until what was written so far has been taken, so that a printer that has failed
  // shows it now rather than at the end.
  virtual void check() {}
  // Ends the job and says where it went.
  virtual PrintedTo finish() = 0;
};

// How the REELBASE_PRINTER setting names the printer.
struct PrinterTarget {
  enum class Kind {
    Cups,     // unset or empty: a CUPS queue, the one chosen in the program or CUPS's default
    Command,  // "|command": run by /bin/sh -c, the bytes on its standard input
    Path,     // anything else: a character device, or a file the bytes are appended to
  };
  Kind kind;
  std::string target;  // the command or path; empty for CUPS
};

PrinterTarget printerTarget(std::string_view setting);

// Everything a print job needs to know.
struct PrintRequest {
  std::string setting;     // REELBASE_PRINTER
  std::string queue;       // the CUPS queue chosen in the program; empty: CUPS's default
  std::string cupsServer;  // empty: libcups' own choice (CUPS_SERVER, client.conf, local socket)
  // A driver without printer codes: CUPS gets text/plain and lays out the pages; otherwise the
  // bytes go to CUPS raw. Files and commands always get the bytes as they are.
  bool plainText = false;
  std::string title = "Reelbase list";
  PrintWatch* watch = nullptr;
  // A printer that takes no data (or a command that does not end) for this long has failed.
  std::chrono::milliseconds idleLimit{30000};
};

// Opens the printer the request names.
std::unique_ptr<Printer> openPrinter(const PrintRequest& request);

}  // namespace reelbase::platform
