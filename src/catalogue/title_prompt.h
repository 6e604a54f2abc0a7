#pragma once

#include <optional>
#include <string>

#include "platform/kit/dialog_runners.h"

// The window in which Edit and Delete ask for a movie's title.
namespace reelbase::catalogue {

// A title field holds the 40 characters of the column and shows one cell more for the cursor.
inline constexpr kit::PromptLayout EditTitlePrompt{.inner = {6, 9, 12, 75},
                                                   .label = "Movie Title:",
                                                   .labelMode = kit::PrintMode::Continue,
                                                   .boxLeft = 17,
                                                   .boxRight = 64,
                                                   .visibleWidth = 41,
                                                   .maxLength = 40,
                                                   .lineRow = 5,
                                                   .okRow = 8,
                                                   .okColumn = 30};
inline constexpr kit::PromptLayout DeleteTitlePrompt{.inner = {8, 10, 13, 76},
                                                     .label = "Title to Delete:",
                                                     .labelMode = kit::PrintMode::Continue,
                                                     .boxLeft = 18,
                                                     .boxRight = 67,
                                                     .visibleWidth = 41,
                                                     .maxLength = 40,
                                                     .lineRow = 5,
                                                     .okRow = 6,
                                                     .okColumn = 30};

// Opens the prompt as window 1 (an open window 1 is closed first) and runs it. Returns the typed
// title in capitals, or nothing on Escape. The window is closed either way.
std::optional<std::string> askTitle(kit::Kit& kit, const kit::PromptLayout& layout);

}  // namespace reelbase::catalogue
