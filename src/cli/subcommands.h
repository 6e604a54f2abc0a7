#pragma once

#include <span>
#include <string_view>

#include "cli/invocation.h"

// The one table of the command line's subcommands: each row names one, shows its usage and runs
// it. A new subcommand is a new row and a function of its own.
namespace reelbase::cli {

struct Subcommand {
  std::string_view name;
  std::string_view usage;    // the arguments after the name, as --help shows them
  std::string_view summary;  // what it does, in one line
  ExitStatus (*run)(Invocation& invocation);
};

std::span<const Subcommand> subcommands();

// The subcommands' functions.
ExitStatus backupCommand(Invocation& invocation);
ExitStatus exportCommand(Invocation& invocation);
ExitStatus fillCommand(Invocation& invocation);
ExitStatus importCommand(Invocation& invocation);
ExitStatus lookupCommand(Invocation& invocation);
ExitStatus reportCommand(Invocation& invocation);
ExitStatus restoreCommand(Invocation& invocation);
ExitStatus lendCommand(Invocation& invocation);
ExitStatus returnCommand(Invocation& invocation);
ExitStatus loansCommand(Invocation& invocation);
ExitStatus statsCommand(Invocation& invocation);

}  // namespace reelbase::cli
