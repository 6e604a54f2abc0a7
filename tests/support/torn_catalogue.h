#pragma once

#include <filesystem>
#include <string>

// Catalogue files in the states other programs can leave them in, made with plain SQLite.
namespace reelbase::testing {

// Adds `count` movies titled "MOVIE <n>" from `first` on, in one transaction.
void addMoviesDirectly(const std::filesystem::path& file, int first, int count);

// Another program begins a large change to the catalogue and is killed before it commits: the
// file keeps part of the change written into it, and a hot journal beside it holds what it
// replaced. Returns false when the writer did not die that way.
bool leaveTornCatalogue(const std::filesystem::path& file);

}  // namespace reelbase::testing
