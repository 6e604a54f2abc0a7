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
// The parts of those lines: "12 movies added", and "3 already in the catalogue (skipped), 2
// rows refused".
std::string addedCount(const ImportCounts& counts);
std::string otherCounts(const ImportCounts& counts);
// "line 7: a control character in Title"
std::string refusalLine(const Refusal& refusal);
// The lines about values that apply: long or cut values, movies given the first type.
std::vector<std::string> valueLines(const ImportCounts& counts, bool cut);
// The value lines, then the ignored columns when there are any.
std::vector<std::string> detailLines(const ImportCounts& counts, bool cut);

}  // namespace reelbase::importer
