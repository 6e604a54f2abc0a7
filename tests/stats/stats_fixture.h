#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/schema.h"

// Small catalogues for the statistics, written through the store as the program writes them.
namespace reelbase::stats::testing {

struct Film {
  std::string type, title, mpaa, year;
  std::int16_t minutes = 0, rating = 0;
  std::string starring, coStarring;
};

// A movie with a title and nothing else.
Film titleOnly(std::string title);

// A catalogue file with its tables and indexes holding these movies.
void writeCatalogue(const std::filesystem::path& file, const std::vector<Film>& films);

// The fixture the aggregate cases are computed from by hand (see the test).
const std::vector<Film>& shelf();

}  // namespace reelbase::stats::testing
