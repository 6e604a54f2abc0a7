#pragma once

#include <vector>

#include "lookup/movie_mapping.h"

// Which of a source's values go into a movie.
namespace reelbase::lookup {

struct FillOptions {
  bool overwrite = false;     // filled fields are replaced too (the user said so)
  bool replaceTitle = false;  // the title only when the user says so
};

struct Filled {
  MovieTexts texts;
  std::vector<Field> filled;       // empty fields that got a value
  std::vector<Field> wouldChange;  // filled fields the source has another value for
};

// Empty fields get the source's values, the plot flows into the empty comment lines; filled
// fields are kept unless `overwrite` (the title unless `replaceTitle`). The personal rating is
// the user's own and never touched. `current` is as the form holds it.
Filled fillMovie(const MovieTexts& current, const MappedMovie& found, FillOptions options = {});

// "Year, Length, Starring" for a question or a report.
std::string fieldList(const std::vector<Field>& fields);

}  // namespace reelbase::lookup
