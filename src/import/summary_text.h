#pragma once

#include <string>
#include <vector>

#include "import/import.h"

// The lines in which the screen and the command line tell what an import found or did.
namespace reelbase::importer {

// "12 movies to add, 3 already in the catalogue (skipped), 2 rows refused"
std::string countsLine(const ImportCounts& counts);
// "12 movies added, 3 already in the catalogue (skipped), 2 rows refused"
std::string addedLine(const ImportCounts& counts);
// "line 7: a control character in Title"
std::string refusalLine(const Refusal& refusal);
// The further lines that apply: long or cut values, movies given the first type, ignored columns.
std::vector<std::string> detailLines(const ImportCounts& counts, bool cut);

}  // namespace reelbase::importer
