#pragma once

#include <cstdint>

#include "platform/context.h"

// The commands that keep the movie catalogue.
namespace reelbase::catalogue {

// Creates REELBASE.DB with its tables and indexes (first start), with its notice and progress.
void createDatabase(Context& ctx);
void addMovies(Context& ctx);
void editMovie(Context& ctx);
void deleteMovie(Context& ctx);
// Edit and Delete for the movie `rowid` (a find chose it), without the title prompt and without
// a question that follows: true when the movie was stored, or deleted after the confirmation.
bool editMovieAt(Context& ctx, std::int64_t rowid);
bool deleteMovieAt(Context& ctx, std::int64_t rowid);
// Finds movies by part of their title, actors or type and acts on the one chosen.
void findMovies(Context& ctx);
void lookAtMovies(Context& ctx);
// Look at movies from the movie `rowid`, whose place in Look's order is `number`.
void lookAtMovie(Context& ctx, std::int64_t rowid, std::int64_t number);
// Utilities, Restore: brings the catalogue and the settings files back from drive A: or B:.
void restoreFromDrive(Context& ctx);

}  // namespace reelbase::catalogue
