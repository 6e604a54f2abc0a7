#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/invocation.h"
#include "reports/engine/report_output.h"

// Where a subcommand writes its bytes.
namespace reelbase::cli {

class Output : public reports::ByteSink {
 public:
  // After the last byte: a file takes its place only now.
  virtual void commit() = 0;
};

// Standard output for no name or "-"; otherwise the file of that name (relative names from the
// current directory), replaced only when it is complete. The catalogue's own files in the
// workspace are refused, whatever the name that reaches them.
std::unique_ptr<Output> openOutput(const Workspace& workspace,
                                   const std::optional<std::string>& name, Streams& streams);

// Refuses a name that reaches one of the program's own files in the workspace: the catalogue,
// the settings files and the printer driver files.
void refuseOwnFile(const Workspace& workspace, const std::string& name);

}  // namespace reelbase::cli
