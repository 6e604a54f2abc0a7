/*
 * Parses the program's arguments and runs the subcommand they name. Every std::exception that
 * escapes becomes a one-line message on standard error and an exit status. parse splits off --dir,
 * --help and --version and keeps the rest. runParsed answers help and version at once; otherwise
 * it checks the directory and the command name, calls tidyAfterRestore on the directory, builds a
 * Workspace and hands the subcommand an Invocation. screenDirectory stands apart and only decides
 * whether the arguments ask for the full screen, and where.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <exception>

#include "cli/subcommands.h"
#include "platform/base/runtime_error.h"
#include "platform/base/shown_text.h"
#include "platform/base/version.h"
#include "platform/files/unique_fd.h"
#include "platform/printer/print_failure.h"
#include "restore/restore_journal.h"

namespace reelbase::cli {

namespace {

namespace fs = std::filesystem;

// The cells of a message line at most, whatever reached it (a system's message quoting a path).
constexpr std::size_t LongestMessage = 1000;

struct Parsed {
  std::optional<fs::path> directory;
  bool help = false;
  bool version = false;
  std::vector<std::string> rest;  // the subcommand's name and its arguments
};

// Takes --dir DIR (anywhere), and --help and --version before the subcommand.
Parsed parse(const std::vector<std::string>& arguments) {
  Parsed parsed;
  // --dir is taken anywhere, so "reelbase import --dir D f" leaves rest = {"import", "f"}. Once
  // rest holds a word, other options pass into it for the subcommand to judge, so "reelbase export
  // --help" reaches export as an argument.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Both spellings count, so "--dir A --dir=B" is refused as given twice.
    bool dir = argument == "--dir" || argument.starts_with("--dir=");
    if (dir && parsed.directory) throw UsageError("--dir is given twice");
    if (argument == "--dir") {
      // The next argument is taken as the directory even when it starts with "-".
      if (++i == arguments.size()) throw UsageError("--dir needs a directory");
      parsed.directory = arguments[i];
    } else if (dir) {
      // The text after the six characters of "--dir=". It may be empty, and existingDirectory
      // refuses that later.
      parsed.directory = argument.substr(6);
    } else if (parsed.rest.empty() && (argument == "--help" || argument == "-h")) {
      parsed.help = true;
    } else if (parsed.rest.empty() && argument == "--version") {
      parsed.version = true;
    } else if (parsed.rest.empty() && argument.size() > 1 && argument[0] == '-') {
      throw UsageError("unknown option " + platform::shownText(argument));
    } else {
      parsed.rest.push_back(argument);
    }
  }
  return parsed;
}

// Gives one usage line and one summary line per entry of subcommands(), in that list's order,
// between fixed opening and closing text.
std::string helpText() {
  std::string text =
      "Usage: reelbase [--dir DIR] [COMMAND [ARGUMENTS]]\n"
      "\n"
      "Without a command Reelbase starts its full screen. With a command it works without a\n"
      "terminal on the catalogue (REELBASE.DB) and settings of the current directory, or of DIR.\n"
      "\n"
      "Commands:\n";
  for (const Subcommand& command : subcommands()) {
    text += "  " + std::string(command.name) + " " + std::string(command.usage) + "\n";
    text += "      " + std::string(command.summary) + "\n";
  }
  text +=
      "\n"
      "Options:\n"
      "  --dir DIR   work on the catalogue and settings in DIR\n"
      "  --help      show this text\n"
      "  --version   show the version\n"
      "\n"
      "Exit status: 0 done, 1 bad data or a failed job, 2 bad usage.\n"
      "See reelbase(1) for the lists, the CSV columns and the environment variables.\n";
  return text;
}

// A linear search by exact name that returns the first match; nullptr means the command is
// unknown.
const Subcommand* find(std::string_view name) {
  for (const Subcommand& command : subcommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// What the user can do about a printer failure, in the command line's words.
std::string remedyText(platform::PrintRemedy remedy) {
  switch (remedy) {
    case platform::PrintRemedy::ChooseDefaultQueue:
      return " Choose a printer in the full screen's Utilities, Printer, Define, or make one "
             "the default with lpadmin -d.";
    case platform::PrintRemedy::ChooseAnotherQueue:
      return " Choose another in the full screen's Utilities, Printer, Define.";
    case platform::PrintRemedy::None:
      break;
  }
  return "";
}

// The reason as one line: a printer failure's box lines joined, and its remedy.
std::string causeOf(const platform::RuntimeError& error) {
  std::string cause = error.cause();
  // Each '|' becomes a space, so the joined lines read as one sentence.
  std::replace(cause.begin(), cause.end(), '|', ' ');
  // Only a PrintFailure adds a remedy, and PrintRemedy::None adds nothing.
  if (const auto* failure = dynamic_cast<const platform::PrintFailure*>(&error))
    cause += remedyText(failure->remedy());
  return cause;
}

// A run-time error as one line: the file or device, the error, the system's reason.
std::string describe(const platform::RuntimeError& error) {
  // Builds "SUBJECT: MESSAGE (CAUSE)". An empty subject drops "SUBJECT: ", and an empty cause
  // drops the parentheses.
  std::string text =
      error.subject().empty() ? std::string() : platform::shownText(error.subject()) + ": ";
  text += platform::errorMessage(error.code());
  std::string cause = causeOf(error);
  if (!cause.empty()) text += " (" + cause + ")";
  return text;
}

// The write's result is ignored, so output that cannot be written is not reported.
void writeOut(Streams& streams, std::string_view text) {
  (void)platform::writeAll(streams.output, text);
}

int runParsed(const Parsed& parsed, Environment environment, const platform::Clock& clock,
              Streams& streams) {
  // Help and version are answered before --dir is checked, so "reelbase --dir missing --help"
  // prints help and returns 0.
  if (parsed.help) {
    writeOut(streams, helpText());
    return Done;
  }
  if (parsed.version) {
    writeOut(streams, "reelbase " + std::string(platform::ProgramVersion) + "\n");
    return Done;
  }
  if (parsed.directory) {
    // The message names the option with the directory in quotes.
    environment.directory = existingDirectory(
        *parsed.directory, "--dir \"" + platform::shownText(parsed.directory->string()) + "\"");
  }
  if (parsed.rest.empty()) throw UsageError("a command is missing (see reelbase --help)");
  const Subcommand* command = find(parsed.rest[0]);
  if (!command)
    throw UsageError("unknown command \"" + platform::shownText(parsed.rest[0]) +
                     "\" (see reelbase --help)");
  // Runs only once the command name is known, so a usage mistake returns before it is called.
  restore::tidyAfterRestore(environment.directory);
  Workspace workspace(std::move(environment), clock);
  // The subcommand sees its arguments without its own name.
  Invocation invocation{workspace, {parsed.rest.begin() + 1, parsed.rest.end()}, streams};
  return command->run(invocation);
}

}  // namespace

// Only three shapes ask for the screen: no arguments (giving `current` as passed), "--dir DIR"
// alone, or "--dir=DIR" alone. Anything else, an empty name, or one fs::absolute cannot resolve
// gives nullopt, which leaves the arguments to runCommandLine.
std::optional<fs::path> screenDirectory(const std::vector<std::string>& arguments,
                                        const fs::path& current) {
  if (arguments.empty()) return current;
  std::optional<std::string> given;
  if (arguments.size() == 2 && arguments[0] == "--dir") given = arguments[1];
  if (arguments.size() == 1 && arguments[0].starts_with("--dir=")) given = arguments[0].substr(6);
  // A name that cannot be a directory is told by the command line, which has no terminal to set
  // up.
  std::error_code error;
  if (!given || given->empty()) return std::nullopt;
  fs::path directory = fs::absolute(*given, error);
  if (error) return std::nullopt;
  return directory;
}

// UsageError is caught before std::exception, which would also match it and give 1 instead of 2.
// JobFailed is a std::runtime_error, so it ends in the last branch with status 1. Each message
// passes through shownText with LongestMessage.
int runCommandLine(const std::vector<std::string>& arguments, Environment environment,
                   const platform::Clock& clock, Streams& streams) {
  try {
    return runParsed(parse(arguments), std::move(environment), clock, streams);
  } catch (const UsageError& error) {
    streams.errors << "reelbase: " << platform::shownText(error.what(), LongestMessage) << "\n";
    return BadUsage;
  } catch (const platform::RuntimeError& error) {
    streams.errors << "reelbase: " << platform::shownText(describe(error), LongestMessage) << "\n";
  } catch (const std::exception& error) {
    streams.errors << "reelbase: " << platform::shownText(error.what(), LongestMessage) << "\n";
  }
  return Failed;
}

}  // namespace reelbase::cli
