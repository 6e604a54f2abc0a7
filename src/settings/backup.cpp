#include <string>

#include "backup/backup.h"
#include "platform/base/runtime_error.h"
#include "settings/backup_files.h"
#include "settings/drive_question.h"
#include "settings/settings.h"

namespace reelbase::settings {

namespace {

constexpr kit::Rect QuestionBox = kit::NarrowBox;

// Copies the files into the drive's directory. The copy window closes once the catalogue is
// copied.
void copyFiles(Context& ctx, const Drive& drive) {
  backup::BackupTarget target{driveDirectory(ctx, drive), drive.name()};
  backup::backUp(ctx, target, [&](const std::string&) { ctx.kit.closeWindow(1); });
}

void showDriveFull(Context& ctx, const Drive& drive, std::string file) {
  if (file.starts_with(drive.name())) file.erase(0, drive.name().size());
  ctx.kit.closeWindow(1);
  ctx.kit.messageBox(kit::PrintMode::Centre,
                     "There is not enough room on Drive " + drive.name() +
                         "|The backup is not complete: the earlier|copy of " + file +
                         " there is left as it was.",
                     kit::WideBox);
}

}  // namespace

void backup(Context& ctx) {
  if (!ctx.directory.exists(CatalogueFile)) {
    ctx.kit.messageBox(kit::PrintMode::Centre,
                       "The Data File Does Not Exist!!!!|Please Restart the Program!!!",
                       QuestionBox);
    return;
  }
  auto drive = askDrive(ctx, "Would You Like to Backup to");
  if (!drive) return;
  showCopyProgress(ctx, "Copying", "To Drive " + drive->name() + " ....");
  try {
    copyFiles(ctx, *drive);
  } catch (const platform::RuntimeError& error) {
    // A full disk is told here, with what it means for the backup; the copy that failed left
    // the earlier one whole. Every other failure goes to the error handler.
    if (error.code() != platform::error::DiskFull) throw;
    showDriveFull(ctx, *drive, error.subject());
    return;
  }
  ctx.kit.messageBox(kit::PrintMode::Centre, "Backup to drive " + drive->name() + " is complete|",
                     kit::Rect{9, 10, 12, 50});
}

}  // namespace reelbase::settings
