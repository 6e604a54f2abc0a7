#pragma once

#include <optional>
#include <string>

#include "model/movie_fields.h"
#include "platform/kit/dialog_runners.h"

// The window in which Edit and Delete ask for a movie's title.
namespace reelbase::catalogue {

// A title field holds as many cells as the title's column and shows one cell more for the cursor.
inline constexpr int TitleLength = static_cast<int>(specOf(TitleField).width);

inline constexpr kit::PromptLayout EditTitlePrompt{.inner = {6, 9, 12, 75},
                                                   .label = specOf(TitleField).label.data(),
                                                   .labelMode = kit::PrintMode::Continue,
                                                   .boxLeft = 17,
                                                   .boxRight = 64,
                                                   .visibleWidth = TitleLength + 1,
                                                   .maxLength = TitleLength,
                                                   .lineRow = 5,
                                                   .okRow = 8,
                                                   .okColumn = 30};
inline constexpr kit::PromptLayout DeleteTitlePrompt{.inner = {8, 10, 13, 76},
                                                     .label = "Title to Delete:",
                                                     .labelMode = kit::PrintMode::Continue,
                                                     .boxLeft = 18,
                                                     .boxRight = 67,
                                                     .visibleWidth = TitleLength + 1,
                                                     .maxLength = TitleLength,
                                                     .lineRow = 5,
                                                     .okRow = 6,
                                                     .okColumn = 30};

// Opens the prompt as window 1 (an open window 1 is closed first) and runs it. Returns the typed
// title as the form would store it (in capitals), or nothing on Escape. The window is closed either
// way.
std::optional<std::string> askTitle(kit::Kit& kit, const kit::PromptLayout& layout);

}  // namespace reelbase::catalogue
