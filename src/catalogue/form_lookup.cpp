#include "catalogue/form_lookup.h"

#include "catalogue/movie_values.h"
#include "platform/base/text.h"

namespace reelbase::catalogue {

std::function<void()> formLookupKey(Context& ctx, int screenColour,
                                    std::optional<SourceIds>& taken) {
  return [&ctx, screenColour, &taken] {
    if (!ctx.formLookup) return;
    if (auto ids = ctx.formLookup->lookUp(ctx, screenColour)) taken = *ids;
  };
}

void keepSourceIds(Context& ctx, std::int64_t movieRowid, const MovieTexts& stored,
                   const std::optional<SourceIds>& taken) {
  if (!taken || taken->empty()) return;
  completeSourceIds(ctx.database);
  writeSourceIds(ctx.database, movieRowid, platform::trimRight(stored[TitleField]), *taken);
}

}  // namespace reelbase::catalogue
