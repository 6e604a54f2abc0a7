/*
 * Holds the table of subcommands, one row each, giving the name, the usage line, a one-sentence
 * description and the function that runs the subcommand. subcommands() returns the rows in the
 * order they appear here. The array's size is deduced from its rows, so adding a subcommand takes
 * only a new row.
 */
#include "cli/subcommands.h"

namespace reelbase::cli {

namespace {

// One row a subcommand; the size follows the rows.
const Subcommand Table[] = {
    {"backup", "DIR",
     "copy the catalogue and the settings files into DIR, as Utilities, Backup copies them to "
     "a drive",
     backupCommand},
    {"export", "[FILE|-]",
     "write every movie as CSV (by type, then by title) to FILE, or to standard output",
     exportCommand},
    {"fill", "[--dry-run] [--source tmdb|omdb|wikidata] [--refill] [--overwrite]",
     "fill the empty year, length, type, rating, actors and comments of the movies from an "
     "online source, where one movie matches for certain; the rest are listed",
     fillCommand},
    {"import", "FILE|- [--dry-run] [--skip-bad] [--cut] [--map \"COLUMN=VALUE,...\"]",
     "add the movies of a CSV file (or standard input) to the catalogue, all or none; "
     "refused rows go to standard error with their line numbers",
     importCommand},
    {"lookup", "TITLE [--year Y] [--source tmdb|omdb|wikidata] [--pick N] [--json]",
     "look a title up online: the candidates, and the details of the one picked (or of the "
     "single exact match) under the export's column names",
     lookupCommand},
    {"report",
     "summary|complete|alpha-summary|alpha-complete|type TYPE...|loans [--history] "
     "[-o FILE|--printer]",
     "write a list as the Reports menu writes it to a file (to FILE, or to standard output), "
     "or print it",
     reportCommand},
    {"restore", "DIR [--yes]",
     "bring the catalogue and the settings files back from the backup in DIR (the current "
     "catalogue is kept as REELBASE.DB.before-restore); --yes answers the question",
     restoreCommand},
    {"lend",
     "TITLE --to NAME [--due DATE|--days N] [--on DATE] [--note TEXT] [--year Y] [--type T]",
     "note the movie as lent to NAME (today, due in 14 days unless told otherwise); a title that "
     "names several movies is narrowed by --year or --type",
     lendCommand},
    {"return", "TITLE [--on DATE] [--year Y] [--type T]",
     "note the movie as returned (today unless told otherwise)", returnCommand},
    {"loans", "[--overdue] [--history] [--csv]",
     "list the open loans by date due (--history: every loan; --overdue: only those overdue), "
     "as a table or as CSV",
     loansCommand},
    {"stats", "[--json]",
     "print the collection's figures: movies, types, length, years, movies per type, decade, "
     "MPAA and personal rating, the twenty actors seen most often (with bars on a terminal; "
     "--json: one JSON object)",
     statsCommand},
};

}  // namespace

// The span covers the namespace-scope array, which lives for the whole program, so callers may
// keep the span.
std::span<const Subcommand> subcommands() {
  return Table;
}

}  // namespace reelbase::cli
