#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/invocation.h"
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

}  // namespace reelbase::cli
