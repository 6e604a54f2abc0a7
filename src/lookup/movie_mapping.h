#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lookup/found_movie.h"
#include "lookup/movie_fields.h"

// A source's movie as the eleven values of the form.
namespace reelbase::lookup {

struct MappedMovie {
  MovieTexts texts;  // normalised as the form stores them; the comment lines empty
  std::string plot;  // flowed into the comment lines that are free when filled
};

// Year and length only when plausible (a runtime of -5 or 99999 fills nothing); the type from
// the first genre that maps; the rating only when it fits; names shortened to fit; every text
// cut to its field by cells.
MappedMovie mapMovie(const FoundMovie& movie, const std::vector<std::string>& catalogueTypes);

// The type for the genres: the first genre that maps (through the table, or its own name in
// capitals when that fits the field); a type of the catalogue that folds to the same is used
// as the catalogue writes it. "" when none maps.
std::string typeOfGenres(const std::vector<std::string>& genres,
                         const std::vector<std::string>& catalogueTypes);

// A name that does not fit gives its first names as initials, from the first, before it is cut:
// "Philip Seymour Hoffman" in 20 cells is "P. Seymour Hoffman".
std::string shortenedName(std::string_view name, std::size_t cells);

// The text in at most `lines` lines of `cells` cells, broken between words (a word longer than a
// line is cut); what does not fit is left out.
std::vector<std::string> flowText(std::string_view text, std::size_t cells, std::size_t lines);

}  // namespace reelbase::lookup
