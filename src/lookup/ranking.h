#pragma once

#include <vector>

#include "lookup/found_movie.h"
#include "lookup/title_query.h"

namespace reelbase::lookup {

// The title as compared: folded (case and accents), punctuation as blanks, blanks single.
std::string comparableTitle(std::string_view title);

// Best match first: the same title and year, then the same title, then the same year, then a
// title that starts with the query's; the source's own order otherwise.
void rankCandidates(std::vector<Candidate>& candidates, const TitleQuery& query);

// Whether the candidate is the movie itself: the same title, and the same year when the query
// has one.
bool isExactMatch(const Candidate& candidate, const TitleQuery& query);

// The one exact match among the candidates; none when there is none or several.
const Candidate* confidentMatch(const std::vector<Candidate>& candidates, const TitleQuery& query);

}  // namespace reelbase::lookup
