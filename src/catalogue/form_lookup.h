#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/movie_form.h"
#include "model/source_ids.h"
#include "platform/context.h"

// F6 in the movie form: the title looked up online and the form filled from the movie taken.
namespace reelbase::catalogue {

class FormLookup {
 public:
  virtual ~FormLookup() = default;
  // Looks up the title of the movie form (the current window) and fills its fields from the
  // movie the user takes. Returns that movie's identifiers; none when nothing was taken.
  // `types` are the catalogue's, for the type a genre maps to.
  virtual std::optional<SourceIds> lookUp(Context& ctx, int screenColour,
                                          const std::vector<std::string>& types) = 0;
};

// The form's F6: runs the installed lookup; the identifiers of the last movie taken are kept
// in `taken`, for Save. `types` is the form's open Types table.
std::function<void()> formLookupKey(Context& ctx, int screenColour, store::Table& types,
                                    std::optional<SourceIds>& taken);

// Keeps the identifiers with the stored movie (nothing when there are none).
void keepSourceIds(Context& ctx, std::int64_t movieRowid, const MovieTexts& stored,
                   const std::optional<SourceIds>& taken);

}  // namespace reelbase::catalogue
