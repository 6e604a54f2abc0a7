#include "catalogue/commands.h"
#include "catalogue/form_lookup.h"
#include "catalogue/messages.h"
#include "catalogue/movie_form.h"
#include "catalogue/read_only.h"
#include "model/catalogue_tables.h"
#include "model/movie_values.h"
#include "model/type_upkeep.h"
#include "platform/base/runtime_error.h"
#include "platform/kit/dialog_runners.h"
#include "settings/settings.h"

namespace reelbase::catalogue {

namespace {

enum class StoreEnd { Stored, Busy };

// Stores the movie of one accepted form, its type with it, in one write, then the identifiers
// of a movie taken from an online source; a form without a title stores nothing. Busy: another
// program held the catalogue past the store's wait, and nothing was written.
StoreEnd storeNewMovie(Context& ctx, CatalogueTables& tables, const MovieTexts& typed,
                       const std::optional<SourceIds>& taken) {
  MovieTexts texts = normaliseTexts(typed);
  if (texts[TitleField].empty()) return StoreEnd::Stored;
  if (texts[TypeField].empty()) texts[TypeField] = std::string(AddDefaultType);
  KeptType kept;
  std::int64_t rowid = 0;
  try {
    ctx.database.writeTogether([&] {
      kept = keepType(tables.types, texts[TypeField]);
      texts[TypeField] = kept.type;
      rowid = tables.movies.insert(movieRowFrom(texts).toRow());
    });
  } catch (const platform::RuntimeError& error) {
    if (error.code() != platform::error::CatalogueBusy) throw;
    // Nothing stays read while the user is asked, so the other program can finish.
    ctx.database.checkpoint();
    return StoreEnd::Busy;
  }
  keepSourceIds(ctx, rowid, texts, taken);
  ctx.database.checkpoint();
  if (kept.limited) ctx.kit.messageBox(kit::PrintMode::Centre, messages::TypeLimit, kit::NarrowBox);
  return StoreEnd::Stored;
}

// Runs the open form until its movie is stored (true) or the user leaves it (false). On a busy
// catalogue the form stays with what was typed: "Yes" tries again at once, "No" or Escape goes
// back to the form.
bool addFromForm(Context& ctx, CatalogueTables& tables, int screenColour) {
  std::optional<SourceIds> taken;
  for (;;) {
    if (!kit::runForm(ctx.kit, MovieFieldCount,
                      formLookupKey(ctx, screenColour, tables.types, taken)))
      return false;
    MovieTexts typed = readMovieFields(ctx.kit);
    StoreEnd end = storeNewMovie(ctx, tables, typed, taken);
    while (end == StoreEnd::Busy &&
           ctx.kit.askYesNo(kit::PrintMode::Centre, messages::AddBusy, kit::WideBox)
               .value_or(false)) {
      end = storeNewMovie(ctx, tables, typed, taken);
    }
    if (end == StoreEnd::Stored) return true;
  }
}

}  // namespace

void addMovies(Context& ctx) {
  ctx.kit.resetTables();
  if (reportReadOnly(ctx)) return;
  int screenColour = settings::readScreenColour(ctx);
  HeldCatalogue held(ctx.database);
  CatalogueTables tables = held.tables();
  for (;;) {
    useIndex(tables.movies, TitleIndex);
    useIndex(tables.types, TypeIndex);
    openMovieForm(ctx.kit, MovieTexts{}, screenColour);
    bool accepted = addFromForm(ctx, tables, screenColour);
    ctx.kit.closeWindow(1);
    if (!accepted) return;
    // Only No ends Add; Escape shows a new form, as Yes does.
    if (!ctx.kit.askYesNo(kit::PrintMode::Centre, messages::AddAnother, kit::NarrowBox)
             .value_or(true))
      break;
  }
}

}  // namespace reelbase::catalogue
