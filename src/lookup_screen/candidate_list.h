#pragma once

#include <optional>
#include <vector>

#include "lookup/found_movie.h"
#include "platform/kit/kit.h"

// The movies a search found, in a list over the form: title, year and a short detail, best
// match first. Up and Down (Home, End, PageUp, PageDown) move the bar; Enter takes the movie
// under it, Escape none.
namespace reelbase::lookup_screen {

std::optional<std::size_t> chooseCandidate(kit::Kit& kit,
                                           const std::vector<lookup::Candidate>& candidates,
                                           std::string_view sourceName);

}  // namespace reelbase::lookup_screen
