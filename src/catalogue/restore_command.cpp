#include <string>
#include <vector>

#include "catalogue/commands.h"
#include "catalogue/messages.h"
#include "restore/restore.h"
#include "restore/restore_text.h"
#include "settings/drive_question.h"

namespace reelbase::catalogue {

namespace {

using restore::BackupVerdict;
using restore::RestorePlan;
namespace restore_text = restore::text;

const kit::Rect ComparisonBox{7, 10, 16, 70};

std::string asMessage(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += (text.empty() ? "" : "|") + line;
  return text;
}

bool confirmed(Context& ctx, const RestorePlan& plan, const std::string& where) {
  auto lines = restore_text::comparison(plan, where);
  lines.push_back("");
  for (auto& line : restore_text::question(plan)) lines.push_back(line);
  // "No" and Escape change nothing.
  return ctx.kit.askYesNo(kit::PrintMode::Centre, asMessage(lines), ComparisonBox)
      .value_or(false);
}

}  // namespace

void restoreFromDrive(Context& ctx) {
  auto drive = settings::askDrive(ctx, "Would You Like to Restore from");
  if (!drive) return;
  auto directory = settings::driveDirectory(ctx, *drive);
  std::string where = "Drive " + drive->name();
  ctx.closeAll();
  auto plan = restore::planRestore(ctx.environment.directory, directory, drive->name());
  if (plan.verdict != BackupVerdict::Usable) {
    ctx.kit.messageBox(kit::PrintMode::Centre, asMessage(restore_text::refusal(plan, where)),
                       kit::WideBox);
    return;
  }
  if (!confirmed(ctx, plan, where)) return;
  settings::showCopyProgress(ctx, "Restoring", "From " + where + " ....");
  // The program's own connection is closed before the file is replaced; the next command opens
  // the restored catalogue afresh (and checks it whole, as a file it has not seen).
  ctx.closeAll();
  auto result = restore::restoreFromBackup(plan);
  ctx.kit.closeWindow(1);
  if (ctx.catalogueChanged) ctx.catalogueChanged();
  ctx.kit.messageBox(kit::PrintMode::Centre, asMessage(restore_text::notice(result, where)),
                     kit::WideBox);
}

}  // namespace reelbase::catalogue
