/*
 * Drive choice and the copy progress window shared by Backup and Restore: askDrive turns a pressed
 * button into a drive letter, driveDirectory finds that letter's directory through the drive
 * settings held in the environment, and showCopyProgress opens window 1, which the copy closes.
 */
#include "settings/drive_question.h"

#include <iterator>

#include "platform/device/drives.h"

namespace reelbase::settings {

std::optional<Drive> askDrive(Context& ctx, std::string_view firstLine) {
  // The indices follow the button order: answer 0 is A, 1 is B.
  constexpr char Letters[] = {'A', 'B'};  // the first two buttons; the third is Quit
  auto answer = ctx.kit.chooseButton(kit::PrintMode::Centre,
                                     std::string(firstLine) + "|Drive A: or Drive B:",
                                     kit::NarrowBox, "A:", "B:", "Quit");
  // Escape, Quit (index 2) or any higher index gives no drive.
  if (!answer || *answer >= std::size(Letters)) return std::nullopt;
  return Drive{Letters[*answer]};
}

std::filesystem::path driveDirectory(Context& ctx, const Drive& drive) {
  const auto& environment = ctx.environment;
  platform::Drives drives(platform::DriveSettings{environment.driveA, environment.driveASet,
                                                  environment.driveB, environment.driveBSet});
  return drives.directoryOf(drive.letter, drive.name());
}

void showCopyProgress(Context& ctx, std::string_view title, const std::string& line) {
  kit::WindowSpec spec;
  spec.inner = kit::Rect{6, 11, 8, 50};
  spec.style = kit::FrameStyle::Double;
  spec.title = std::string(title);
  ctx.kit.openWindow(1, spec);
  ctx.kit.locate(2, 1);
  ctx.kit.print(line, kit::PrintMode::Centre);
  ctx.kit.present();
}

}  // namespace reelbase::settings
