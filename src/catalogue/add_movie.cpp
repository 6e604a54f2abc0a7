#include "catalogue/catalogue_tables.h"
#include "catalogue/commands.h"
#include "catalogue/form_lookup.h"
#include "catalogue/messages.h"
#include "catalogue/movie_values.h"
#include "catalogue/read_only.h"
#include "catalogue/type_upkeep.h"
#include "platform/kit/dialog_runners.h"
#include "settings/settings.h"

namespace reelbase::catalogue {

namespace {

// Stores the movie of one accepted form; a form without a title stores nothing.
void storeNewMovie(Context& ctx, CatalogueTables& tables, const MovieTexts& typed,
                   const std::optional<SourceIds>& taken) {
  MovieTexts texts = normaliseTexts(typed);
  if (texts[TitleField].empty()) return;
  if (texts[TypeField].empty()) texts[TypeField] = std::string(AddDefaultType);
  texts[TypeField] = keepTypeInStep(ctx.kit, tables.types, texts[TypeField]);
  std::int64_t rowid = tables.movies.insert(movieRowFrom(texts).toRow());
  keepSourceIds(ctx, rowid, texts, taken);
  ctx.database.checkpoint();
}

}  // namespace

void addMovies(Context& ctx) {
  ctx.kit.resetTables();
  if (reportReadOnly(ctx)) return;
  int screenColour = settings::readScreenColour(ctx);
  ctx.closeAll();
  CatalogueTables tables = openCatalogue(ctx.database);
  for (;;) {
    useIndex(tables.movies, TitleIndex);
    useIndex(tables.types, TypeIndex);
    openMovieForm(ctx.kit, MovieTexts{}, screenColour);
    std::optional<SourceIds> taken;
    bool accepted =
        kit::runForm(ctx.kit, MovieFieldCount, formLookupKey(ctx, screenColour, tables.types, taken));
    if (accepted) storeNewMovie(ctx, tables, readMovieFields(ctx.kit), taken);
    ctx.kit.closeWindow(1);
    if (!accepted) return;
    int answer = ctx.kit.messageBox(kit::PrintMode::Centre, messages::AddAnother,
                                    messages::NarrowBox, "Yes", "No");
    if (answer == messages::No) break;
  }
  ctx.closeAll();
}

}  // namespace reelbase::catalogue
