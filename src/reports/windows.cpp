#include "reports/windows.h"

#include "platform/base/text.h"
#include "platform/kit/dialog_runners.h"

namespace reelbase::reports {

namespace {

constexpr int Window = 1;

kit::WindowSpec reportWindow(kit::Rect inner, std::string title) {
  kit::WindowSpec spec;
  spec.inner = inner;
  spec.style = kit::FrameStyle::Double;
  spec.title = std::move(title);
  return spec;
}

}  // namespace

void openPrintingWindow(Context& ctx) {
  ctx.kit.openWindow(Window, reportWindow({6, 11, 8, 50}, "Printing"));
  ctx.kit.present();
}

void closePrintingWindow(Context& ctx) {
  ctx.kit.closeWindow(Window);
}

std::optional<std::string> askFileName(Context& ctx) {
  kit::Kit& kit = ctx.kit;
  kit.openWindow(Window, reportWindow({6, 11, 12, 50}, "Print to File"));
  kit.locate(2, 2);
  kit.print("File Name: ", kit::PrintMode::Wrap);
  kit.box(1, 14, 3, 30);
  kit.openField(1, "MOVIES.LST", 2, 15, kit::Colours{0, 7}, 14, 13);
  // Row 8 lies on the bottom frame line of the seven-row window.
  kit.openButton(1, "OK", 8, 15, kit::ButtonLook::Default);
  if (!kit::runPrompt(kit)) {
    kit.closeWindow(Window);
    return std::nullopt;
  }
  return fileNameFor(kit.fieldText(1));
}

std::string fileNameFor(const std::string& typed) {
  return platform::upperAscii(typed) == "CON" ? "Movies.Lst" : typed;
}

}  // namespace reelbase::reports
