#pragma once

#include "platform/context.h"

// The commands that keep the movie catalogue.
namespace reelbase::catalogue {

// Creates REELBASE.DB with its tables and indexes (first start), with its notice and progress.
void createDatabase(Context& ctx);
void addMovies(Context& ctx);
void editMovie(Context& ctx);
void deleteMovie(Context& ctx);
void lookAtMovies(Context& ctx);
// Utilities, Restore: brings the catalogue and the settings files back from drive A: or B:.
void restoreFromDrive(Context& ctx);

}  // namespace reelbase::catalogue
