/*
 * Implements the two Output sinks and the helpers that choose and guard them. The standard-output
 * sink writes each piece at once and has nothing to do at commit. The file sink passes bytes to an
 * OutputFile and closes it at commit, so the file is replaced only then. openOutput chooses
 * between them by name and refuses the program's own files before anything is opened.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/base/runtime_error.h"
#include "platform/base/shown_text.h"
#include "platform/files/output_file.h"
#include "platform/files/program_files.h"
#include "platform/files/unique_fd.h"

namespace reelbase::cli {

namespace {

namespace fs = std::filesystem;

class StandardOutput : public Output {
 public:
  explicit StandardOutput(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override {
    // writeAll returns an errno value on failure, which becomes the message through strerror.
    if (int failure = platform::writeAll(fd_, bytes))
      throw platform::RuntimeError(platform::error::DeviceIoError, "standard output",
                                   std::strerror(failure));
  }
  // Every byte has already been written by write, so there is nothing left to finish.
  void commit() override {}

 private:
  int fd_;
};

// A file replaced only when it is complete (a device is written directly).
class ReplacedFile : public Output {
 public:
  explicit ReplacedFile(const std::string& name) : file_(fs::path(name), name) {}
  void write(std::string_view bytes) override { file_.write(bytes); }
  void commit() override { file_.close(); }

 private:
  platform::OutputFile file_;
};

}  // namespace

void refuseOwnFile(const std::string& name) {
  if (platform::isOwnFile(name, fs::current_path()))
    throw JobFailed(platform::shownText(name) +
                    ": this is one of Reelbase's own files; choose another name");
}

std::unique_ptr<Output> openOutput(const std::optional<std::string>& name, Streams& streams) {
  // "-" names standard output, so it is never checked against the program's own files.
  if (!name || *name == "-") return std::make_unique<StandardOutput>(streams.output);
  // Checked again here, so callers that skip refuseOwnFile are covered too.
  refuseOwnFile(*name);
  return std::make_unique<ReplacedFile>(*name);
}

void tellPrinted(Streams& streams, const platform::PrintedTo& printed) {
  std::string text = "Sent to " + printed.where + "\n";
  if (!printed.note.empty()) text += printed.note + "\n";
  (void)platform::writeAll(streams.output, text);
}

}  // namespace reelbase::cli
