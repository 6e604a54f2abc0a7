/*
 * Orders a source's candidates for a query and finds the single exact match, comparing titles in
 * comparableTitle's form.
 */
#include "lookup/ranking.h"

#include <algorithm>
#include <cctype>

#include "find/fold.h"

namespace reelbase::lookup {

namespace {

// Points: 4 for the same title, otherwise 1 for a title that starts with the query's, plus 2 for
// the same year. The totals are 6, 4, 3, 2 and 1.
int score(const Candidate& candidate, const TitleQuery& query, const std::string& wanted) {
  std::string title = comparableTitle(candidate.title);
  int points = 0;
  if (title == wanted)
    points += 4;
  else if (title.starts_with(wanted))
    points += 1;
  if (query.year && candidate.year == query.year) points += 2;
  return points;
}

}  // namespace

std::string comparableTitle(std::string_view title) {
  std::string out;
  bool blank = false;
  for (char c : find::folded(title)) {
    auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || byte >= 0x80) {
      // Blanks are written only between kept characters: "Schindler's List!" becomes "schindlers
      // list".
      if (blank && !out.empty()) out += ' ';
      blank = false;
      out += c;
    } else if (c != '\'') {
      blank = true;  // an apostrophe joins ("Schindler's"), other punctuation parts
    }
  }
  return out;
}

void rankCandidates(std::vector<Candidate>& candidates, const TitleQuery& query) {
  std::string wanted = comparableTitle(query.title);
  // The stable sort keeps the source's order among candidates with equal points.
  std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
    return score(a, query, wanted) > score(b, query, wanted);
  });
}

bool isExactMatch(const Candidate& candidate, const TitleQuery& query) {
  return comparableTitle(candidate.title) == comparableTitle(query.title) &&
         (query.year == 0 || candidate.year == query.year);
}

const Candidate* confidentMatch(const std::vector<Candidate>& candidates, const TitleQuery& query) {
  const Candidate* match = nullptr;
  for (const Candidate& candidate : candidates) {
    if (!isExactMatch(candidate, query)) continue;
    // A second exact match means no confident match. The returned pointer points into the vector
    // and is valid only while that vector is unchanged.
    if (match) return nullptr;
    match = &candidate;
  }
  return match;
}

}  // namespace reelbase::lookup
