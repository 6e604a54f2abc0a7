#include <array>
#include <optional>
#include <string>

#include "platform/device/drives.h"
#include "settings/file_copy.h"
#include "settings/settings.h"

namespace reelbase::settings {

namespace {

// Copied in this order: the database first, then the settings files.
constexpr std::array<const char*, 4> BackupFiles = {"REELBASE.DB", "REELBASE.CFG", "REELBASE.NAM",
                                                    "REELBASE.PRN"};
constexpr const char* DatabaseFile = "REELBASE.DB";
const kit::Rect QuestionBox{9, 10, 14, 50};

struct Drive {
  char letter;
  std::string name() const { return std::string(1, letter) + ":"; }
};

std::optional<Drive> askDrive(Context& ctx) {
  int answer = ctx.kit.messageBox(kit::PrintMode::Centre,
                                  "Would You Like to Backup to|Drive A: or Drive B:", QuestionBox,
                                  "A:", "B:", "Quit");
  if (answer == 1) return Drive{'A'};
  if (answer == 2) return Drive{'B'};
  return std::nullopt;
}

void showProgress(Context& ctx, const Drive& drive) {
  kit::WindowSpec spec;
  spec.inner = kit::Rect{6, 11, 8, 50};
  spec.style = kit::FrameStyle::Double;
  spec.title = "Copying";
  ctx.kit.openWindow(1, spec);
  ctx.kit.locate(2, 1);
  ctx.kit.print("To Drive " + drive.name() + " ....", kit::PrintMode::Centre);
  ctx.kit.present();
}

// Copies each file that exists to the drive. A settings file not made yet (no colour, name or
// printer chosen) is skipped rather than left behind as an empty file.
void copyFiles(Context& ctx, const Drive& drive) {
  const auto& environment = ctx.environment;
  platform::Drives drives(platform::DriveSettings{environment.driveA, environment.driveASet,
                                                  environment.driveB, environment.driveBSet});
  for (const char* name : BackupFiles) {
    if (!ctx.directory.exists(name)) continue;
    std::string destinationName = drive.name() + name;
    // The copy arms the trap before it opens the destination, and finding the drive is part
    // of opening it: a drive that is not ready goes to the error handler too.
    ctx.errorTrapArmed = true;
    copyFile(ctx, ctx.directory.pathOf(name), drives.resolve(destinationName), destinationName);
  }
}

}  // namespace

void backup(Context& ctx) {
  if (!ctx.directory.exists(DatabaseFile)) {
    ctx.kit.messageBox(kit::PrintMode::Centre,
                       "The Data File Does Not Exist!!!!|Please Restart the Program!!!",
                       QuestionBox);
    return;
  }
  auto drive = askDrive(ctx);
  if (!drive) return;
  showProgress(ctx, *drive);
  copyFiles(ctx, *drive);
  ctx.kit.messageBox(kit::PrintMode::Centre, "Backup to drive " + drive->name() + " is complete|",
                     kit::Rect{9, 10, 12, 50});
}

}  // namespace reelbase::settings
