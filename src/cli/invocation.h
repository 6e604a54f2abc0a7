#pragma once

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/workspace.h"

// What a subcommand of the command line works with, and how it fails.
namespace reelbase::cli {

enum ExitStatus { Done = 0, Failed = 1, BadUsage = 2 };

// The program's side of a command-line run: its standard output (as a descriptor, for bytes)
// and its standard error (for messages).
struct Streams {
  int output = 1;
  std::ostream& errors;
  int errorsFd = 2;
  bool errorsOnTerminal = false;  // progress is shown there
  int input = 0;                  // standard input, where a question is answered
};

struct Invocation {
  Workspace& workspace;
  std::vector<std::string> arguments;  // after the subcommand's name, --dir taken out
  Streams& streams;
};

// Arguments the subcommand cannot take: a message and exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A job that cannot be done as asked: a message that names the file and the reason, and exit
// status 1.
class JobFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Refuses to work where there is no catalogue (a workspace would create an empty one).
void requireCatalogue(const Workspace& workspace);

// The directory a name gives, made absolute; a name that reaches none is refused in the
// program's words, the name shown as `shown` (already cut).
std::filesystem::path existingDirectory(const std::filesystem::path& given,
                                        const std::string& shown);

}  // namespace reelbase::cli
