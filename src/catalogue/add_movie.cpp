#include "catalogue/commands.h"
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

// Stores the movie of one accepted form, its type with it, in one write; a form without a title
// stores nothing. Busy: another program held the catalogue past the store's wait, and nothing
// was written.
StoreEnd storeNewMovie(Context& ctx, CatalogueTables& tables, const MovieTexts& typed) {
  MovieTexts texts = normaliseTexts(typed);
  if (texts[TitleField].empty()) return StoreEnd::Stored;
  if (texts[TypeField].empty()) texts[TypeField] = std::string(AddDefaultType);
  KeptType kept;
  try {
    ctx.database.writeTogether([&] {
      kept = keepType(tables.types, texts[TypeField]);
      texts[TypeField] = kept.type;
      tables.movies.insert(movieRowFrom(texts).toRow());
    });
  } catch (const platform::RuntimeError& error) {
    if (error.code() != platform::error::CatalogueBusy) throw;
    // Nothing stays read while the user is asked, so the other program can finish.
    ctx.database.checkpoint();
    return StoreEnd::Busy;
  }
  ctx.database.checkpoint();
  if (kept.limited) ctx.kit.messageBox(kit::PrintMode::Centre, messages::TypeLimit, kit::NarrowBox);
  return StoreEnd::Stored;
}

// Runs the open form until its movie is stored (true) or the user leaves it (false). On a busy
// catalogue the form stays with what was typed: "Yes" tries again at once, "No" or Escape goes
// back to the form.
bool addFromForm(Context& ctx, CatalogueTables& tables) {
  for (;;) {
    if (!kit::runForm(ctx.kit, MovieFieldCount)) return false;
    MovieTexts typed = readMovieFields(ctx.kit);
    StoreEnd end = storeNewMovie(ctx, tables, typed);
    while (end == StoreEnd::Busy &&
           ctx.kit.askYesNo(kit::PrintMode::Centre, messages::AddBusy, kit::WideBox)
               .value_or(false)) {
      end = storeNewMovie(ctx, tables, typed);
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
    bool accepted = addFromForm(ctx, tables);
    ctx.kit.closeWindow(1);
    if (!accepted) return;
    // Only No ends Add; Escape shows a new form, as Yes does.
    if (!ctx.kit.askYesNo(kit::PrintMode::Centre, messages::AddAnother, kit::NarrowBox)
             .value_or(true))
      break;
  }
}

}  // namespace reelbase::catalogue
