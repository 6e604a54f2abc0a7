/*
 * Runs fill. It parses its flags, refuses a real run on a read-only catalogue, sets up a lookup
 * client and lets fillCatalogue work through the catalogue. One cancel flag ties the pieces
 * together: the client owns it, InterruptRaises sets it on Ctrl-C, and FillLine returns false from
 * carryOn once it is set. Afterwards the skipped movies and a count line go to standard output,
 * and the skipped list also goes to fill-skipped.txt. A failure or a stop becomes JobFailed only
 * after that report.
 */
#include <chrono>

#include "cli/interrupt.h"
#include "cli/lookup_setup.h"
#include "cli/subcommands.h"
#include "lookup/bulk_fill.h"
#include "platform/files/atomic_file.h"
#include "platform/files/unique_fd.h"

namespace reelbase::cli {

namespace {

// Written in the workspace root only when a run skips a movie; a run that skips none leaves an
// earlier file as it is.
constexpr std::string_view SkippedFile = "fill-skipped.txt";

struct FillArguments {
  lookup::BulkFillOptions options;
  std::optional<std::string> source;
};

// Flags may repeat. --source takes its value through optionValue, and any other argument is
// refused.
FillArguments parseFill(const std::vector<std::string>& arguments) {
  FillArguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--dry-run")
      parsed.options.dryRun = true;
    else if (argument == "--refill")
      parsed.options.refill = true;
    else if (argument == "--overwrite")
      parsed.options.overwrite = true;
    else if (argument == "--source")
      parsed.source = optionValue(arguments, i);
    else
      throw UsageError("fill: unknown argument " + argument);
  }
  return parsed;
}

// Shows whole seconds as M:SS; for example, 125 s gives 2 minutes and 5 seconds, shown as "2:05".
std::string minutesAndSeconds(std::chrono::seconds time) {
  auto minutes = time.count() / 60;
  auto seconds = time.count() % 60;
  return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

// One line on a terminal's standard error, redrawn a few times a second; nothing elsewhere.
// Ctrl-C (the raised flag) stops the run.
class FillLine : public lookup::FillProgress {
 public:
  FillLine(const Streams& streams, const std::atomic<bool>& interrupted)
      : fd_(streams.errorsFd), shown_(streams.errorsOnTerminal), interrupted_(interrupted) {}

  // Draws at most every 200 ms, but always when done reaches total. lastShown_ starts at the
  // clock's epoch, so the first call draws.
  bool carryOn(const lookup::FillCounts& counts) override {
    auto now = std::chrono::steady_clock::now();
    if (shown_ &&
        (now - lastShown_ >= std::chrono::milliseconds(200) || counts.done == counts.total)) {
      lastShown_ = now;
      draw(counts, now);
    }
    return !interrupted_;
  }

  // Ends the redrawn line with a newline only when carryOn drew at least once, so nothing is
  // written when standard error is not a terminal.
  void finish() {
    if (shown_ && lastShown_ != std::chrono::steady_clock::time_point{})
      (void)platform::writeAll(fd_, "\n");
  }

 private:
  void draw(const lookup::FillCounts& counts, std::chrono::steady_clock::time_point now) {
    auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - start_);
    // The leading \r redraws over the previous line, and the trailing spaces written below cover
    // the end of a longer earlier line.
    std::string line = "\rreelbase: " + std::to_string(counts.done) + "/" +
                       std::to_string(counts.total) + ", " + std::to_string(counts.filled) +
                       " filled, " + std::to_string(counts.skipped) + " skipped";
    // The time left is the average time per movie so far times the movies left. For example, 30 s
    // for 10 of 40 gives 30 × 30 / 10 = 90 s, shown as "1:30 left".
    if (counts.done > 0 && counts.done < counts.total) {
      auto left = elapsed * (counts.total - counts.done) / counts.done;
      line += ", " + minutesAndSeconds(left) + " left";
    }
    (void)platform::writeAll(fd_, line + "   ");
  }

  int fd_;
  bool shown_;
  const std::atomic<bool>& interrupted_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastShown_{};
};

// Each movie gives "TITLE (YEAR): REASON", with the year part only when known. It is followed by
// one indented line per candidate with its source name, id, title and a non-zero year.
std::string skippedText(const std::vector<lookup::SkippedMovie>& skipped) {
  std::string text;
  for (const auto& movie : skipped) {
    text += movie.title + (movie.year.empty() ? "" : " (" + movie.year + ")") + ": " +
            movie.reason + "\n";
    for (const auto& c : movie.candidates) {
      text += "    " + std::string(lookup::sourceName(c.source)) + " " + c.id + "  " + c.title;
      if (c.year) text += " (" + std::to_string(c.year) + ")";
      text += "\n";
    }
  }
  return text;
}

void writeSkipped(Workspace& workspace, const std::string& text) {
  auto path = workspace.directory.root() / SkippedFile;
  platform::AtomicFile file(path, path.string());
  file.write(text);
  file.commit();
}

}  // namespace

// fill [--dry-run] [--source S] [--refill] [--overwrite]
ExitStatus fillCommand(Invocation& invocation) {
  FillArguments arguments = parseFill(invocation.arguments);
  requireCatalogue(invocation.workspace);
  // A dry run may read a catalogue that cannot be changed.
  if (!arguments.options.dryRun && !invocation.workspace.database.canChange())
    throw JobFailed((invocation.workspace.directory.root() / "REELBASE.DB").string() +
                    ": the catalogue cannot be changed here (read-only)");
  LookupSetup setup = setUpLookup(arguments.source);
  // InterruptRaises and FillLine share this flag with the client, and both live until the function
  // returns, so Ctrl-C during fillCatalogue stops the run through carryOn.
  std::atomic<bool>& cancel = setup.client->cancelFlag();
  InterruptRaises interrupt(cancel);
  FillLine line(invocation.streams, cancel);
  lookup::FillSummary summary =
      lookup::fillCatalogue(invocation.workspace.database, *setup.lookup, arguments.options, line);
  line.finish();
  invocation.workspace.closeAll();

  // The report is written before any failure is thrown, so the counts appear even when the run
  // failed or was stopped.
  std::string report = skippedText(summary.skipped);
  if (!summary.skipped.empty()) writeSkipped(invocation.workspace, report);
  const auto& counts = summary.counts;
  report += std::string(arguments.options.dryRun ? "Would fill " : "Filled ") +
            std::to_string(counts.filled) + " of " + std::to_string(counts.done) +
            " movies looked up (" + std::to_string(counts.total) + " to look up); skipped " +
            std::to_string(counts.skipped);
  if (!summary.skipped.empty()) report += ", listed above and in " + std::string(SkippedFile);
  report += "; " + std::to_string(setup.client->requestsMade()) + " requests.\n";
  (void)platform::writeAll(invocation.streams.output, report);

  // A failure is reported in place of a stop when both happened.
  if (summary.failure) throw JobFailed(*summary.failure + " (run fill again to carry on)");
  if (summary.stopped) throw JobFailed("fill stopped; run it again to carry on");
  return Done;
}

}  // namespace reelbase::cli
