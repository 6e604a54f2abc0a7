/*
 * Runs the title prompt and returns the title normalised as the title field stores it, or nothing
 * when the prompt was not accepted; the field is read before the window closes.
 */
#include "catalogue/title_prompt.h"

#include "model/movie_values.h"
#include "platform/kit/dialog_runners.h"

namespace reelbase::catalogue {

std::optional<std::string> askTitle(kit::Kit& kit, const kit::PromptLayout& layout) {
  kit::openPrompt(kit, layout);
  bool accepted = kit::runPrompt(kit);
  std::string title = normalisedValue(TitleField, kit.fieldText(1));
  kit.closeWindow(1);
  if (!accepted) return std::nullopt;
  return title;
}

}  // namespace reelbase::catalogue
