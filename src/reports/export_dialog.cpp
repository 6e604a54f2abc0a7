/*
 * Asks for a file name in a prompt, refuses one of the program's own files, and asks before
 * replacing a file that already exists. It then writes every movie into that file through the
 * export module while a progress window is open, and ends with a box that gives the count. The
 * prompt and the progress window are both window 1, so the prompt is closed before the progress
 * window opens. The output file is closed before that window goes and before the summary box
 * appears.
 */
#include <optional>
#include <string>

#include "export/movie_export.h"
#include "platform/base/text.h"
#include "platform/files/output_file.h"
#include "platform/files/program_files.h"
#include "platform/kit/dialog_runners.h"
#include "platform/sinks/sinks.h"
#include "reports/messages.h"
#include "reports/progress.h"
#include "reports/reports.h"

// Utilities, Export: every movie into a CSV file named in a prompt, with the reports' progress
// window while it is written.
namespace reelbase::reports {

namespace {

constexpr int Window = 1;

const kit::PromptLayout ExportPrompt{.inner = {6, 11, 10, 70},
                                     .label = "File Name: ",
                                     .labelMode = kit::PrintMode::Wrap,
                                     .boxLeft = 14,
                                     .boxRight = 58,
                                     .visibleWidth = 43,
                                     .maxLength = 250,
                                     .okRow = 6,
                                     .okColumn = 27,
                                     .initialText = "MOVIES.CSV",
                                     .fieldColours = {0, 7},
                                     .style = kit::FrameStyle::Double,
                                     .title = "Export"};

// The name typed, blanks at both ends aside; nothing on Escape or an empty name. The prompt's
// window is closed either way.
std::optional<std::string> askExportName(Context& ctx) {
  kit::openPrompt(ctx.kit, ExportPrompt);
  bool accepted = kit::runPrompt(ctx.kit);
  // The field's text is read and the window is closed before the answer is judged, so Escape and
  // OK leave the screen in the same state.
  std::string name = platform::trimBoth(ctx.kit.fieldText(1));
  ctx.kit.closeWindow(Window);
  if (!accepted || name.empty()) return std::nullopt;
  return name;
}

// Refuses the program's own files outright. Any other name that already exists needs a Yes, and
// Escape on that question counts as No. A name that does not exist yet is allowed without asking.
bool mayWrite(Context& ctx, const std::string& name) {
  if (ctx.isOwnFile(name, ctx.directory.root())) {
    ctx.kit.messageBox(kit::PrintMode::Centre,
                       name + " is one of Reelbase's own files.|Choose another name.",
                       kit::WideBox);
    return false;
  }
  if (!std::filesystem::exists(ctx.directory.pathOf(name))) return true;
  return ctx.kit
      .askYesNo(kit::PrintMode::Centre, name + " already exists.|Replace it?", kit::WideBox)
      .value_or(false);
}

}  // namespace

void exportMovies(Context& ctx) {
  auto name = askExportName(ctx);
  if (!name || !mayWrite(ctx, *name)) return;

  kit::WindowSpec spec;
  spec.inner = {6, 11, 8, 50};
  spec.style = kit::FrameStyle::Double;
  spec.title = "Export";
  ctx.kit.openWindow(Window, spec);
  ctx.kit.present();
  // The output file is opened only after both checks have passed and the progress window is on
  // screen.
  platform::OutputFile file(ctx.directory.pathOf(*name), *name);
  platform::FileSink sink(file);
  Progress progress(ctx.kit, Progress::Place::ExportWindow);
  exporting::ExportResult result = exporting::exportMovies(ctx, sink, progress);
  file.close();
  ctx.kit.closeWindow(Window);
  // The changed-values line is added only when the export altered at least one value. For example,
  // 12 movies with nothing changed gives just the count line and the file name.
  ctx.kit.messageBox(
      kit::PrintMode::Centre,
      std::to_string(result.movies) + " movies exported to|" + *name +
          (result.changedValues > 0 ? "|" + exporting::changedValuesLine(result) : std::string()),
      kit::WideBox);
}

}  // namespace reelbase::reports
