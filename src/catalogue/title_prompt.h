#pragma once

#include <optional>
#include <string>

#include "platform/kit/kit.h"

// The window in which Edit and Delete ask for a movie's title.
namespace reelbase::catalogue {

struct TitlePromptLayout {
  kit::Rect inner;
  const char* label;
  int boxLeft;  // the box runs from row 1 to row 3; the field stands one column inside it
  int boxRight;
  int okRow;
};

inline constexpr TitlePromptLayout EditTitlePrompt{{6, 9, 12, 75}, "Movie Title:", 17, 64, 8};
inline constexpr TitlePromptLayout DeleteTitlePrompt{
    {8, 10, 13, 76}, "Title to Delete:", 18, 67, 6};

// Opens the prompt as window 1 (an open window 1 is closed first) and runs it. Returns the typed
// title in capitals, or nothing on Escape. The window is closed either way.
std::optional<std::string> askTitle(kit::Kit& kit, const TitlePromptLayout& layout);

}  // namespace reelbase::catalogue
