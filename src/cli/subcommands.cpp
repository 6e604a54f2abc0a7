#include "cli/subcommands.h"

namespace reelbase::cli {

namespace {

// One row a subcommand; the size follows the rows.
const Subcommand Table[] = {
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
    {"report", "summary|complete|alpha-summary|alpha-complete|type TYPE... [-o FILE|--printer]",
     "write a list as the Reports menu writes it to a file (to FILE, or to standard output), "
     "or print it",
     reportCommand},
    {"restore", "DIR [--yes]",
     "bring the catalogue and the settings files back from the backup in DIR (the current "
     "catalogue is kept as REELBASE.DB.before-restore); --yes answers the question",
     restoreCommand},
};

}  // namespace

std::span<const Subcommand> subcommands() {
  return Table;
}

}  // namespace reelbase::cli
