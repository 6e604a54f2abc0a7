/*
 * Fills the details of many catalogue movies from the online lookup and commits them in batches.
 * moviesToFill picks the rows lacking a year, length or first actor (every row on refill) and
 * drops those with kept source ids unless refilling. Filler gets each movie's details by its kept
 * ids or by one confident title match, merges them with fillMovie and queues the result.
 * commitBatch writes a full queue in one transaction, skipping rows changed meanwhile, and
 * fillCatalogue drives the loop, counts, asks the progress whether to go on and flushes the queue
 * once the loop ends.
 */
#include "lookup/bulk_fill.h"

#include "model/schema.h"
#include "model/source_ids.h"
#include "model/type_upkeep.h"
#include "lookup/fill_rules.h"
#include "lookup/lookup_failure.h"
#include "lookup/movie_mapping.h"
#include "lookup/ranking.h"
#include "platform/base/text.h"

namespace reelbase::lookup {

namespace {

using catalogue::MovieRow;

// A movie chosen for filling: its rowid, its row as read and the source ids kept with it, if any.
struct Wanted {
  std::int64_t rowid = 0;
  MovieRow row;
  std::optional<SourceIds> ids;
};

// A fill waiting for its commit; `before` is the row as read, compared again at commit time, and
// `texts` are the merged values.
struct Pending {
  std::int64_t rowid = 0;
  MovieRow before;
  MovieTexts texts;
  SourceIds ids;
};

// A blank year, a length of 0 or a blank first actor makes a movie one to fill.
bool lacksDetails(const MovieRow& row) {
  return platform::trimBoth(row.year).empty() || row.time == 0 ||
         platform::trimBoth(row.actor1).empty();
}

std::vector<Wanted> moviesToFill(store::Database& database, const BulkFillOptions& options) {
  std::vector<Wanted> wanted;
  store::Table& movies = catalogue::openMovies(database);
  catalogue::useIndex(movies, catalogue::TitleIndex);
  std::vector<std::pair<std::int64_t, MovieRow>> rows;
  for (movies.moveFirst(); !movies.atEnd(); movies.moveNext()) {
    MovieRow row = MovieRow::fromRow(movies.retrieve());
    if (options.refill || lacksDetails(row)) rows.emplace_back(movies.rowid(), std::move(row));
  }
  // The ids are read in a second pass, after the scan of the table has ended.
  for (auto& [rowid, row] : rows) {
    auto ids = catalogue::readSourceIds(database, rowid, platform::trimRight(row.title));
    // A movie matched by an earlier run (or by F6) is settled; --refill asks again.
    if (ids && !options.refill) continue;
    wanted.push_back({rowid, std::move(row), ids});
  }
  return wanted;
}

// Writes the batch in one transaction. A movie another program changed meanwhile is left alone.
void commitBatch(store::Database& database, std::vector<Pending>& batch) {
  if (batch.empty()) return;
  database.writeTogether([&] {
    store::Table& movies = catalogue::openMovies(database);
    store::Table& types = catalogue::openTypes(database);
    for (Pending& pending : batch) {
      movies.seekRowid(pending.rowid);
      if (movies.atEnd()) continue;
      MovieRow now = MovieRow::fromRow(movies.retrieve());
      // Whole stored rows are compared, so any edit made since the read leaves the movie and its
      // ids as they are.
      if (now.toRow() != pending.before.toRow()) continue;
      MovieRow row = catalogue::movieRowFrom(normalised(pending.texts));
      // Only a type that differs from the one read goes through keepType on the Types table; the
      // type it returns is written, padded to the field's width.
      if (platform::trimRight(row.category) != platform::trimRight(pending.before.category)) {
        auto kept = catalogue::keepType(types, platform::trimRight(row.category));
        row.category = platform::fixedWidth(kept.type, fieldWidth(Field::Type));
      }
      // A failed update skips the ids too, so ids are only written together with their row.
      if (!movies.update(row.toRow())) continue;
      catalogue::writeSourceIds(database, pending.rowid, platform::trimRight(row.title),
                                pending.ids);
    }
  });
  // The batch is emptied once the transaction has run; movies skipped in it are not tried again.
  batch.clear();
}

class Filler {
 public:
  Filler(store::Database& database, Lookup& lookup, const BulkFillOptions& options)
      : database_(database), lookup_(lookup), options_(options), types_(catalogueTypes(database)) {}

  // One movie: true when it was filled (or, in a dry run, would be).
  bool fill(const Wanted& movie, FillSummary& summary) {
    std::optional<FoundMovie> found;
    // Kept ids ask for the same movie directly; when no source has one of them, or the source no
    // longer has the movie, the title is searched instead.
    if (movie.ids) found = orNothing([&] { return lookup_.detailsByIds(*movie.ids); });
    if (!found) found = confidentDetails(movie, summary);
    if (!found) return false;
    MovieTexts current = catalogue::textsOf(movie.row);
    Filled filled = fillMovie(current, mapMovie(*found, types_), {options_.overwrite, false});
    bool changed = !filled.filled.empty();
    // Queued also when no field changed but the ids are new or differ, so the match is kept and
    // the movie is settled for later runs; a dry run queues nothing.
    if (!options_.dryRun && (changed || !movie.ids || *movie.ids != found->ids))
      batch_.push_back({movie.rowid, movie.row, filled.texts, found->ids});
    // A batch size of 0 or 1 commits after every movie.
    if (batch_.size() >= options_.batch) flush();
    return changed;
  }

  void flush() {
    if (!options_.dryRun) commitBatch(database_, batch_);
  }

 private:
  std::optional<FoundMovie> confidentDetails(const Wanted& movie, FillSummary& summary) {
    TitleQuery query = queryOf(platform::trimRight(movie.row.title), movie.row.year);
    std::vector<Candidate> candidates;
    try {
      candidates = lookup_.candidates(query);
    } catch (const LookupFailure& failure) {
      // NothingFound leaves the candidates empty, so the movie is skipped as "no match"; any other
      // failure goes up and stops the run.
      if (failure.problem() != Problem::NothingFound) throw;
    }
    std::string reason = candidates.empty() ? "no match" : "no single match";
    if (const Candidate* match = confidentMatch(candidates, query)) {
      auto found = orNothing([&] { return std::optional(lookup_.details(*match)); });
      if (found) return found;
      reason = "the match has no details";
    }
    // At most five candidates are listed with a skipped movie.
    if (candidates.size() > 5) candidates.resize(5);
    summary.skipped.push_back({platform::trimRight(movie.row.title),
                               platform::trimRight(movie.row.year), reason, candidates});
    return std::nullopt;
  }

  // A movie the source no longer has ("nothing found") is no failure of the run.
  template <typename Ask>
  static std::optional<FoundMovie> orNothing(Ask ask) {
    try {
      return ask();
    } catch (const LookupFailure& failure) {
      if (failure.problem() != Problem::NothingFound) throw;
      return std::nullopt;
    }
  }

  store::Database& database_;
  Lookup& lookup_;
  BulkFillOptions options_;
  std::vector<std::string> types_;
  std::vector<Pending> batch_;
};

}  // namespace

std::vector<std::string> catalogueTypes(store::Database& database) {
  std::vector<std::string> types;
  store::Table& table = catalogue::openTypes(database);
  for (table.moveFirst(); !table.atEnd(); table.moveNext())
    types.push_back(platform::trimRight(catalogue::TypeRow::fromRow(table.retrieve()).movieType));
  return types;
}

FillSummary fillCatalogue(store::Database& database, Lookup& lookup, const BulkFillOptions& options,
                          FillProgress& progress) {
  // Runs before the movies are chosen, so moviesToFill sees the completed ids; a dry run writes
  // nothing, so it is left out.
  if (!options.dryRun) catalogue::completeSourceIds(database);
  FillSummary summary;
  std::vector<Wanted> movies = moviesToFill(database, options);
  summary.counts.total = static_cast<std::int64_t>(movies.size());
  Filler filler(database, lookup, options);
  for (const Wanted& movie : movies) {
    try {
      // A movie counts as skipped when its fill added to summary.skipped, which is separate from
      // counting it as filled.
      std::size_t skippedBefore = summary.skipped.size();
      if (filler.fill(movie, summary)) ++summary.counts.filled;
      if (summary.skipped.size() > skippedBefore) ++summary.counts.skipped;
    } catch (const LookupFailure& failure) {
      summary.stopped = true;
      // A cancel stops the run without a failure text; the movie being worked on when the failure
      // came is not counted as done.
      if (failure.problem() != Problem::Cancelled) summary.failure = failure.what();
      break;
    }
    ++summary.counts.done;
    if (!progress.carryOn(summary.counts)) {
      summary.stopped = true;
      break;
    }
  }
  // Commits what is still queued, also after a stop.
  filler.flush();
  return summary;
}

}  // namespace reelbase::lookup
