#include "catalogue/title_prompt.h"

#include "platform/base/text.h"
#include "platform/kit/dialog_runners.h"

namespace reelbase::catalogue {

namespace {

constexpr int TitleLength = 40;

void openTitlePrompt(kit::Kit& kit, const TitlePromptLayout& layout) {
  kit::WindowSpec spec;
  spec.inner = layout.inner;
  kit.openWindow(1, spec);
  kit.locate(2, 2);
  kit.print(layout.label, kit::PrintMode::Continue);
  kit.box(1, layout.boxLeft, 3, layout.boxRight);
  kit.openField(1, "", 2, layout.boxLeft + 1, kit::Colours{0, 0}, TitleLength + 1, TitleLength);
  kit.horizontalLine(5);
  kit.openButton(1, "OK", layout.okRow, 30, kit::ButtonLook::Default);
}

}  // namespace

std::optional<std::string> askTitle(kit::Kit& kit, const TitlePromptLayout& layout) {
  openTitlePrompt(kit, layout);
  bool accepted = kit::runPrompt(kit);
  std::string title = platform::upperAscii(kit.fieldText(1));
  kit.closeWindow(1);
  if (!accepted) return std::nullopt;
  return title;
}

}  // namespace reelbase::catalogue
