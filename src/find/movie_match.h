#pragma once

#include <string>
#include <string_view>

// Whether a movie matches a find term.
namespace reelbase::find {

// The texts of a movie that a search looks at, as stored.
struct MovieTexts {
  std::string_view title;
  std::string_view actor1;
  std::string_view actor2;
  std::string_view type;
};

// The folded term found anywhere in the folded title, actors or type. The term is taken
// literally; the empty term matches every movie.
class MovieMatch {
 public:
  explicit MovieMatch(std::string_view term);

  bool matches(const MovieTexts& movie) const;
  // The folded term (what an in-memory pass looks for).
  const std::string& term() const { return term_; }

 private:
  std::string term_;
  mutable std::string scratch_;  // the folded field, reused
};

}  // namespace reelbase::find
