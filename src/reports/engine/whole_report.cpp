#include "reports/engine/whole_report.h"

#include <optional>

#include "model/capitals.h"
#include "model/schema.h"
#include "platform/base/text.h"

namespace reelbase::reports {

namespace {

// Opens the movies table and sets the index on it; the reference stays usable until the
// workspace's `closeAll`.
store::Table& moviesBy(Workspace& workspace, std::string_view index) {
  store::Table& movies = catalogue::openMovies(workspace.database);
  catalogue::useIndex(movies, index);
  return movies;
}

// The stored type that `typed` names, or nothing. A catalogue that has not been brought up to
// date since only a to z became capitals holds its types in those capitals.
std::optional<std::string> storedType(Workspace& workspace, const std::string& typed) {
  // Two forms are compared: the catalogue's capitals and plain ASCII upper case, both after
  // trimming.
  std::string wanted = catalogue::capitals(platform::trimBoth(typed));
  std::string older = platform::upperAscii(platform::trimBoth(typed));
  store::Table& types = catalogue::openTypes(workspace.database);
  catalogue::useIndex(types, catalogue::TypeIndex);
  // A linear scan over every type row, which returns the first match.
  for (types.moveFirst(); !types.atEnd(); types.moveNext()) {
    std::string type = catalogue::TypeRow::fromRow(types.retrieve()).movieType;
    std::string stored = platform::trimBoth(type);
    // The stored text is returned untrimmed, as the index holds it, so the seeks that follow
    // compare like with like.
    if (stored == wanted || stored == older) return type;
  }
  return std::nullopt;
}

// Positions the movies on the type's first movie (or the first of a later type); false when
// there is none.
bool seekType(store::Table& movies, const std::string& type) {
  // A movie of a later type also counts as found; MoviesOfType then ends the pass at once.
  movies.seekGreaterOrEqual({type});
  return !movies.atEnd();
}

std::vector<std::string> storedTypes(Workspace& workspace, const std::vector<std::string>& typed) {
  if (typed.empty())
    throw ReportRefused(Refusal::NoTypeNamed, "the type list needs at least one movie type");
  std::vector<std::string> stored;
  for (const std::string& name : typed) {
    auto type = storedType(workspace, name);
    if (!type)
      throw ReportRefused(Refusal::UnknownType, "no movie type \"" + name + "\" in REELBASE.DB");
    if (!seekType(moviesBy(workspace, catalogue::ShowIndex), *type))
      throw ReportRefused(Refusal::NoMovieOfType,
                          "no movie of type \"" + name + "\" or after it in REELBASE.DB");
    stored.push_back(*type);
  }
  return stored;
}

}  // namespace

// Collects everything a run needs and refuses early: a missing printer file, an empty movie table
// on the printer, or a type list with unknown or empty types. It closes the workspace before
// returning.
PreparedReport prepareReport(Workspace& workspace, const ReportRequest& request,
                             bool typesLater) {
  PreparedReport prepared;
  prepared.texts.libraryName = readLibraryName(workspace);
  prepared.texts.date = workspace.clock.today();
  if (request.destination == Destination::Printer) {
    auto codes = readPrinterCodes(workspace);
    if (!codes)
      throw ReportRefused(Refusal::NoPrinter,
                          "no printer has been chosen yet (REELBASE.PRN is missing)");
    prepared.texts.codes = *codes;
    // Only printer output refuses an empty catalogue; a file run goes ahead with no movies.
    if (catalogue::openMovies(workspace.database).rowCount() == 0)
      throw ReportRefused(Refusal::NoMovies, "there are no movies in REELBASE.DB to print");
  }
  // With `typesLater` set, `types` stays empty and nothing is checked here.
  if (request.list == ListName::Type && !typesLater) prepared.types = storedTypes(workspace, request.types);
  // No table stays open between preparing and running.
  workspace.closeAll();
  return prepared;
}

RunEnd runReport(Workspace& workspace, const ReportRequest& request, const PreparedReport& prepared,
                 platform::ByteSink& sink, platform::ProgressSink& progress) {
  ReportJob job(sink, request.destination, prepared.texts);
  RunEnd end = RunEnd::Done;
  if (request.list != ListName::Type) {
    // The source opens the catalogue file from its path, apart from the workspace's tables.
    auto movies = listMovies(workspace.database.file(), request.list, request.destination);
    end = job.list(request.list, *movies, progress);
    // The row count is read after the run and the tables are closed before `endList` writes the
    // closing line.
    std::int64_t rows = catalogue::openMovies(workspace.database).rowCount();
    workspace.closeAll();
    // A stopped job has already ejected and reset, so `endList` is skipped.
    if (end == RunEnd::Done) job.endList(rows);
    return end;
  }
  // Each type gets its own pass; the first Stop returns without `endTypes`, because `stop` already
  // sent the reset.
  for (const std::string& type : prepared.types) {
    end = runTypePass(workspace, job, type, progress);
    if (end == RunEnd::Stopped) return end;
  }
  job.endTypes();
  return end;
}

bool typeHasMovies(Workspace& workspace, const std::string& type) {
  // The tables are closed whether or not a movie was found.
  bool any = seekType(moviesBy(workspace, catalogue::ShowIndex), type);
  workspace.closeAll();
  return any;
}

RunEnd runTypePass(Workspace& workspace, ReportJob& job, const std::string& type,
                   platform::ProgressSink& progress) {
  store::Table& movies = moviesBy(workspace, catalogue::ShowIndex);
  // A type changed by another program since it was checked has nothing to print.
  RunEnd end = seekType(movies, type) ? job.typePass(type, movies, progress) : RunEnd::Done;
  workspace.closeAll();
  return end;
}

}  // namespace reelbase::reports
