#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/invocation.h"
#include "platform/device/clock.h"

// Reelbase with arguments: the subcommands, without a terminal.
namespace reelbase::cli {

// The directory to start the full screen in, when the arguments ask for the screen: none at
// all, or only "--dir DIR".
std::optional<std::filesystem::path> screenDirectory(const std::vector<std::string>& arguments,
                                                     const std::filesystem::path& current);

// Runs the command line (the program's arguments without its name). `environment` holds the
// current directory, which --dir replaces. Returns the exit status: 0 done, 1 bad data or a
// failed job, 2 bad usage; every failure has a message on standard error.
int runCommandLine(const std::vector<std::string>& arguments, Environment environment,
                   const platform::Clock& clock, Streams& streams);

}  // namespace reelbase::cli
