/*
 * Decides whether a folded term appears in any of a movie's four fields, folding each field into a
 * reused buffer.
 */
#include "find/movie_match.h"

#include "find/fold.h"

namespace reelbase::find {

namespace {

bool isAscii(std::string_view text) {
  unsigned char bits = 0;
  // Any byte with the high bit set makes the OR at least 0x80.
  for (char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

}  // namespace

MovieMatch::MovieMatch(std::string_view term) : term_(folded(term)) {}

bool MovieMatch::matches(const MovieTexts& movie) const {
  if (term_.empty()) return true;
  for (auto field : {movie.title, movie.actor1, movie.actor2, movie.type}) {
    if (field.size() < term_.size() && isAscii(field)) continue;  // folding keeps ASCII's length
    scratch_.clear();
    appendFolded(scratch_, field);
    if (scratch_.find(term_) != std::string::npos) return true;
  }
  return false;
}

}  // namespace reelbase::find
