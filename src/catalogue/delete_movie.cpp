#include "catalogue/commands.h"
#include "catalogue/empty_collection.h"
#include "catalogue/messages.h"
#include "catalogue/read_only.h"
#include "catalogue/title_prompt.h"
#include "model/catalogue_tables.h"
#include "loans/loan_text.h"
#include "loans/loans.h"
#include "platform/store/loan_book.h"

namespace reelbase::catalogue {

namespace {

constexpr kit::Rect ConfirmationBox{9, 10, 16, 70};

// The movie's main values at their full column widths, trailing blanks kept, so the lines keep
// their length whatever the values.
std::string confirmationText(const MovieRow& movie) {
  return "Movie Type: " + movie.category + "|" + "Movie Title: " + movie.title + "|" +
         "Movie Rating: " + movie.mpaaRating + "|" + "Movie Year: " + movie.year + "|" +
         "Starring: " + movie.actor1 + "|" + "Is this the movie you want to delete?.|";
}

// Asks for titles until one is found; false when the user leaves instead.
bool findMovieToDelete(Context& ctx, CatalogueTables& tables) {
  for (;;) {
    auto title = askTitle(ctx.kit, DeleteTitlePrompt);
    if (!title) return false;
    useIndex(tables.movies, TitleIndex);
    useIndex(tables.types, TypeIndex);
    tables.movies.seekEqual({*title});
    if (!tables.movies.atEnd()) return true;
    if (!ctx.kit.askYesNo(kit::PrintMode::Centre, messages::DeleteTitleMissing, kit::WideBox)
             .value_or(false))
      return false;
  }
}

// Deletes the current movie and its loans together; false when another program changed or
// deleted the movie meanwhile (nothing is deleted then).
bool removeWithLoans(store::Database& database, store::Table& movies) {
  std::int64_t rowid = movies.rowid();
  bool removed = false;
  database.writeTogether([&] {
    removed = movies.remove();
    if (removed) store::LoanBook(database).forgetMovie(rowid);
  });
  return removed;
}

// A movie that is out takes its loans with it: asked once more, Escape keeps it.
bool loanHistoryMayGo(Context& ctx, std::int64_t rowid) {
  auto loan = loans::loanOf(ctx.database, rowid);
  if (!loan) return true;
  std::string question = "This movie is lent to " + loans::shownText(loan->borrower) + " since " +
                         loan->lentOn + ".|Delete it and its loan history?";
  return ctx.kit.askYesNo(kit::PrintMode::Centre, question, kit::WideBox).value_or(false);
}

// With the collection empty, the first type goes too.
void dropFirstTypeWhenEmpty(CatalogueTables& tables) {
  if (tables.movies.rowCount() != 0) return;
  tables.types.moveFirst();
  if (!tables.types.atEnd()) tables.types.remove();
}

// Shows the current movie's values and deletes it on "Yes"; the first type goes too when the
// collection is then empty. A movie that another program changed or deleted since it was read
// is not deleted: the user is told.
bool deleteCurrentIfConfirmed(Context& ctx, CatalogueTables& tables) {
  MovieRow movie = MovieRow::fromRow(tables.movies.retrieve());
  bool confirmed =
      ctx.kit.askYesNo(kit::PrintMode::Wrap, confirmationText(movie), ConfirmationBox)
          .value_or(false);
  if (confirmed && !loanHistoryMayGo(ctx, tables.movies.rowid())) return false;
  bool deleted = confirmed && removeWithLoans(ctx.database, tables.movies);
  if (confirmed && !deleted) {
    ctx.kit.messageBox(kit::PrintMode::Centre, messages::DeletedElsewhere, kit::WideBox);
  }
  dropFirstTypeWhenEmpty(tables);
  return deleted;
}

}  // namespace

void deleteMovie(Context& ctx) {
  if (reportReadOnly(ctx)) return;
  HeldCatalogue held(ctx.database);
  CatalogueTables tables = held.tables();
  if (reportEmptyCollection(ctx, tables, messages::NothingToEdit)) return;
  if (!ctx.kit.askYesNo(kit::PrintMode::Centre, messages::DeleteWarning, kit::WideBox)
           .value_or(false))
    return;
  if (!findMovieToDelete(ctx, tables)) return;
  deleteCurrentIfConfirmed(ctx, tables);
}

bool deleteMovieAt(Context& ctx, std::int64_t rowid) {
  if (reportReadOnly(ctx)) return false;
  HeldCatalogue held(ctx.database);
  CatalogueTables tables = held.atMovie(rowid);
  return !tables.movies.atEnd() && deleteCurrentIfConfirmed(ctx, tables);
}

}  // namespace reelbase::catalogue
