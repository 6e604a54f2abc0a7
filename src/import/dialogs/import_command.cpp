#include "import/dialogs/import_command.h"

#include "import/dialogs/column_mapping.h"
#include "import/dialogs/summary_window.h"
#include "import/summary_text.h"
#include "platform/base/runtime_error.h"
#include "platform/kit/dialog_runners.h"

namespace reelbase::importer::dialogs {

namespace {

constexpr kit::Rect MessageBox{9, 6, 15, 75};
constexpr int WorkWindow = 2;

const kit::PromptLayout FilePrompt{.inner = {8, 8, 13, 75},
                                   .label = "File to Import:",
                                   .boxLeft = 18,
                                   .boxRight = 64,
                                   .visibleWidth = 45,
                                   .maxLength = 255,
                                   .lineRow = 5,
                                   .okRow = 6,
                                   .okColumn = 30,
                                   .initialText = "MOVIES.CSV"};

// A small window saying what is being done while the file is read or stored.
class WorkNotice {
 public:
  WorkNotice(kit::Kit& kit, const std::string& text) : kit_(kit) {
    kit::WindowSpec spec;
    spec.inner = kit::Rect{11, 20, 11, 60};
    kit_.openWindow(WorkWindow, spec);
    kit_.locate(1, 1);
    kit_.print(text, kit::PrintMode::Centre);
    kit_.present();
  }
  ~WorkNotice() { kit_.closeWindow(WorkWindow); }
  WorkNotice(const WorkNotice&) = delete;
  WorkNotice& operator=(const WorkNotice&) = delete;

 private:
  kit::Kit& kit_;
};

std::optional<std::string> askFileName(kit::Kit& kit) {
  kit::openPrompt(kit, FilePrompt);
  bool accepted = kit::runPrompt(kit);
  std::string name = kit.fieldText(1);
  kit.closeWindow(1);
  if (!accepted || name.empty()) return std::nullopt;
  return name;
}

void tell(kit::Kit& kit, const std::string& text) {
  kit.messageBox(kit::PrintMode::Centre, text, MessageBox);
}

// The plan for the file, through the mapping step when a column is unknown or none can be the
// title; nothing when the user leaves.
std::optional<ImportPlan> planImport(Context& ctx, const std::string& name,
                                     const std::filesystem::path& file) {
  FileLayout layout;
  {
    WorkNotice notice(ctx.kit, "Reading " + name);
    layout = inspectFile(file);
  }
  if (layout.headings.empty()) {
    tell(ctx.kit, name + " is empty.");
    return std::nullopt;
  }
  ImportPlan plan = planFor(std::move(layout));
  plan.today = ctx.clock.today();
  bool unknown = !unusedColumns(plan).empty();
  if ((unknown || !mapsTitle(plan.mapping)) &&
      !chooseColumns(ctx.kit, name, plan.layout, plan.mapping)) {
    return std::nullopt;
  }
  return plan;
}

// Shows the summary until the user adds the movies (true) or leaves.
bool confirm(Context& ctx, const std::string& name, ImportPlan& plan) {
  for (;;) {
    ImportCounts counts;
    {
      WorkNotice notice(ctx.kit, "Reading " + name);
      counts = runImport(ctx.database, plan, {}).counts;
    }
    switch (showSummary(ctx.kit, name, counts, plan.cut)) {
      case SummaryAnswer::Add:
        return true;
      case SummaryAnswer::CutLongValues:
        plan.cut = true;
        break;
      case SummaryAnswer::Leave:
        return false;
    }
  }
}

void addMovies(Context& ctx, const std::string& name, const ImportPlan& plan) {
  ImportCounts added;
  {
    WorkNotice notice(ctx.kit, "Adding the movies of " + name);
    added = runImport(ctx.database, plan, storing()).counts;
  }
  // The count of added movies on a line of its own, the other counts under it, then what
  // happened to values; the ignored columns were shown in the summary already.
  std::string text = addedCount(added) + "|" + otherCounts(added);
  for (const auto& line : valueLines(added, plan.cut)) text += "|" + line;
  tell(ctx.kit, text);
  if (added.movies > 0 && ctx.catalogueChanged) ctx.catalogueChanged();
}

}  // namespace

void importMovies(Context& ctx) {
  ctx.closeAll();
  auto name = askFileName(ctx.kit);
  if (!name) return;
  std::filesystem::path file = ctx.environment.directory / *name;
  std::error_code error;
  // The screen reads a file twice (the summary, then the movies): a FIFO or a device would
  // hang it.
  if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
    tell(ctx.kit, "Nothing was imported from " + *name + "|It is not a file.");
    return;
  }
  try {
    auto plan = planImport(ctx, *name, file);
    if (plan && confirm(ctx, *name, *plan)) addMovies(ctx, *name, *plan);
  } catch (const platform::RuntimeError& error) {
    ctx.closeAll();
    std::string cause = error.cause().empty() ? "" : "|" + error.cause();
    tell(ctx.kit,
         "Nothing was imported from " + *name + "|" + platform::errorMessage(error.code()) + cause);
  } catch (const FileRefused& refused) {
    ctx.closeAll();
    tell(ctx.kit, "Nothing was imported from " + *name + "|" + refused.what() + ".");
  }
  ctx.closeAll();
}

}  // namespace reelbase::importer::dialogs
