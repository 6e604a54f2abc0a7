#include "platform/base/text.h"
#include "platform/files/text_file.h"
#include "platform/kit/dialog_runners.h"
#include "settings/settings.h"

namespace reelbase::settings {

namespace {

constexpr const char* NameFile = "REELBASE.NAM";

void openNameWindow(Context& ctx) {
  auto& kit = ctx.kit;
  kit::WindowSpec spec;
  spec.inner = kit::Rect{8, 10, 13, 75};
  kit.openWindow(1, spec);
  kit.locate(2, 2);
  kit.print("Your Library Name:");
  kit.box(1, 20, 3, 60);
  kit.openField(1, "", 2, 21, kit::Colours{0, 0}, 36, 35);
  kit.horizontalLine(5);
  kit.openButton(1, "OK", 6, 30, kit::ButtonLook::Default);
}

}  // namespace

void askLibraryName(Context& ctx) {
  ctx.drawBackground();
  ctx.closeAll();
  ctx.kit.closeWindow(1);
  openNameWindow(ctx);
  bool accepted = kit::runPrompt(ctx.kit);
  std::string name = platform::upperAscii(ctx.kit.fieldText(1));
  ctx.kit.closeWindow(1);
  if (!accepted) return;
  platform::TextWriter writer(ctx.directory.pathOf(NameFile), NameFile);
  writer.writeString(name);
  writer.commit();
  ctx.closeAll();
}

}  // namespace reelbase::settings
