#include "catalogue/commands.h"
#include "catalogue/empty_collection.h"
#include "catalogue/form_lookup.h"
#include "catalogue/messages.h"
#include "catalogue/movie_form.h"
#include "catalogue/read_only.h"
#include "catalogue/title_prompt.h"
#include "catalogue/type_in_step.h"
#include "model/catalogue_tables.h"
#include "model/movie_values.h"
#include "platform/base/text.h"
#include "platform/kit/dialog_runners.h"
#include "settings/settings.h"

namespace reelbase::catalogue {

namespace {

constexpr const char* EditDefaultType = "NONE";

enum class AfterEdit { AnotherTitle, Leave };

// The type the form shows: the movie's own when Types knows it, otherwise the greatest type of
// Types (a type goes missing there when the type limit was reached, for instance).
std::string initialType(store::Table& types, const std::string& category) {
  types.seekEqual({platform::trimRight(category)});
  if (!types.atEnd()) return platform::trimRight(TypeRow::fromRow(types.retrieve()).movieType);
  types.moveLast();
  // Types is never empty while there are movies; should it be, the movie keeps its own type.
  if (types.atBeginning() || types.atEnd()) return platform::trimRight(category);
  return platform::trimBoth(TypeRow::fromRow(types.retrieve()).movieType);
}

// Stores the accepted form over the current movie; an empty title is stored too. False when
// another program changed or deleted the movie meanwhile: then nothing is stored.
bool storeEditedMovie(Context& ctx, CatalogueTables& tables, const MovieTexts& typed,
                      const std::optional<SourceIds>& taken) {
  MovieTexts texts = normaliseTexts(typed);
  if (texts[TypeField].empty()) texts[TypeField] = EditDefaultType;
  texts[TypeField] = keepTypeInStep(ctx.kit, tables.types, texts[TypeField]);
  std::int64_t rowid = tables.movies.rowid();
  bool stored = tables.movies.update(movieRowFrom(texts).toRow());
  if (stored) keepSourceIds(ctx, rowid, texts, taken);
  ctx.database.checkpoint();
  return stored;
}

enum class FormOutcome { Escaped, Stored, ChangedElsewhere };

// Shows the current movie in the form and stores it when the form is accepted; a movie changed
// by another program meanwhile is not stored over, and the user is told. The form window is
// closed in every case.
FormOutcome formForCurrentMovie(Context& ctx, CatalogueTables& tables, int screenColour) {
  MovieRow movie = MovieRow::fromRow(tables.movies.retrieve());
  MovieTexts texts = textsOf(movie);
  texts[TypeField] = initialType(tables.types, movie.category);
  openMovieForm(ctx.kit, texts, screenColour);
  std::optional<SourceIds> taken;
  bool accepted = kit::runForm(ctx.kit, MovieFieldCount, formLookupKey(ctx, screenColour, tables.types, taken));
  bool stored = accepted && storeEditedMovie(ctx, tables, readMovieFields(ctx.kit), taken);
  ctx.kit.closeWindow(1);
  if (!accepted) return FormOutcome::Escaped;
  if (stored) return FormOutcome::Stored;
  ctx.kit.messageBox(kit::PrintMode::Centre, messages::ChangedElsewhere, kit::WideBox);
  return FormOutcome::ChangedElsewhere;
}

// Shows the current movie in the form and stores it, again while the user escapes the question
// whether to edit another one.
AfterEdit editCurrentMovie(Context& ctx, CatalogueTables& tables, int screenColour) {
  for (;;) {
    switch (formForCurrentMovie(ctx, tables, screenColour)) {
      case FormOutcome::Escaped:
        return AfterEdit::Leave;
      case FormOutcome::ChangedElsewhere:
        return AfterEdit::Leave;
      case FormOutcome::Stored:
        break;
    }
    // Escape edits the same movie again.
    auto another = ctx.kit.askYesNo(kit::PrintMode::Centre, messages::EditAnother, kit::NarrowBox);
    if (another == true) return AfterEdit::AnotherTitle;
    if (another == false) return AfterEdit::Leave;
  }
}

}  // namespace

void editMovie(Context& ctx) {
  ctx.kit.resetTables();
  if (reportReadOnly(ctx)) return;
  int screenColour = settings::readScreenColour(ctx);
  {
    HeldCatalogue held(ctx.database);
    if (reportEmptyCollection(ctx, held.tables(), messages::NothingToEdit)) return;
  }
  for (;;) {
    auto title = askTitle(ctx.kit, EditTitlePrompt);
    if (!title) return;
    // Held for this title's form and questions; closed before the next title is asked.
    HeldCatalogue held(ctx.database);
    CatalogueTables tables = held.tables();
    useIndex(tables.movies, TitleIndex);
    useIndex(tables.types, TypeIndex);
    tables.movies.seekEqual({*title});
    if (tables.movies.atEnd()) {
      // Only No leaves; Escape asks for a title again, as Yes does.
      if (ctx.kit.askYesNo(kit::PrintMode::Centre, messages::EditTitleMissing, kit::WideBox)
              .value_or(true))
        continue;
      ctx.redrawScreen();
      return;
    }
    if (editCurrentMovie(ctx, tables, screenColour) == AfterEdit::Leave) return;
  }
}

bool editMovieAt(Context& ctx, std::int64_t rowid) {
  ctx.kit.resetTables();
  if (reportReadOnly(ctx)) return false;
  int screenColour = settings::readScreenColour(ctx);
  HeldCatalogue held(ctx.database);
  CatalogueTables tables = held.atMovie(rowid);
  return !tables.movies.atEnd() &&
         formForCurrentMovie(ctx, tables, screenColour) == FormOutcome::Stored;
}

}  // namespace reelbase::catalogue
