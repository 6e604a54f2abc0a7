#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/invocation.h"
#include "platform/printer/printer.h"
#include "platform/sinks/byte_sink.h"

// Where a subcommand writes its bytes.
namespace reelbase::cli {

class Output : public platform::ByteSink {
 public:
  // After the last byte: a file takes its place only now.
  virtual void commit() = 0;
};

// Standard output for no name or "-"; otherwise the file of that name (relative names from the
// current directory), replaced only when it is complete. The names of the program's own files
// are refused.
std::unique_ptr<Output> openOutput(const std::optional<std::string>& name, Streams& streams);

// Refuses the name of one of the program's own files (the catalogue, the settings files, the
// printer drivers), in any directory: writing over one would destroy it.
void refuseOwnFile(const std::string& name);

// Says on standard output where a printed list went ("Sent to PDF as job 17"), and the
// printer's note when it has one.
void tellPrinted(Streams& streams, const platform::PrintedTo& printed);

}  // namespace reelbase::cli
