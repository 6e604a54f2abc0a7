/*
 * Connects the movie form's F6 key to whatever FormLookup is installed in the context, and writes
 * the identifiers of the movie taken next to the saved movie row.
 */
#include "catalogue/form_lookup.h"

#include "model/movie_values.h"
#include "model/schema.h"
#include "platform/base/text.h"

namespace reelbase::catalogue {

namespace {

std::vector<std::string> typesIn(store::Table& types) {
  std::vector<std::string> names;
  for (types.moveFirst(); !types.atEnd(); types.moveNext())
    names.push_back(platform::trimRight(TypeRow::fromRow(types.retrieve()).movieType));
  return names;
}

}  // namespace

std::function<void()> formLookupKey(Context& ctx, int screenColour, store::Table& types,
                                    std::optional<SourceIds>& taken) {
  // The lambda captures ctx, types and taken by reference, so all three must outlive every call of
  // the returned function; a lookup that yields nothing leaves taken as it was.
  return [&ctx, screenColour, &types, &taken] {
    auto* lookup = ctx.installed<FormLookup>();
    if (!lookup) return;
    if (auto ids = lookup->lookUp(ctx, screenColour, typesIn(types))) taken = *ids;
  };
}

void keepSourceIds(Context& ctx, std::int64_t movieRowid, const MovieTexts& stored,
                   const std::optional<SourceIds>& taken) {
  if (!taken || taken->empty()) return;
  completeSourceIds(ctx.database);
  writeSourceIds(ctx.database, movieRowid, platform::trimRight(stored[TitleField]), *taken);
}

}  // namespace reelbase::catalogue
