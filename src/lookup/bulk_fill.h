#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lookup/lookup.h"
#include "platform/store/table_store.h"

// Filling the details of many movies at once, without a screen: for each movie that lacks its
// year, length or actors, its one confident match fills the empty fields. Movies with no match,
// or several, are skipped and listed with their candidates.
namespace reelbase::lookup {

struct BulkFillOptions {
  bool dryRun = false;     // nothing is written
  bool refill = false;     // every movie, also those filled or settled before
  bool overwrite = false;  // filled fields are replaced too
  std::size_t batch = 20;  // movies committed together
};

struct FillCounts {
  std::int64_t total = 0;  // movies to look at
  std::int64_t done = 0;
  std::int64_t filled = 0;   // movies that got at least one value
  std::int64_t skipped = 0;  // no match, or several
};

struct SkippedMovie {
  std::string title;
  std::string year;
  std::string reason;
  std::vector<Candidate> candidates;
};

class FillProgress {
 public:
  virtual ~FillProgress() = default;
  // After each movie; false stops the run (what was filled stays filled).
  virtual bool carryOn(const FillCounts& counts) = 0;
};

struct FillSummary {
  FillCounts counts;
  std::vector<SkippedMovie> skipped;
  bool stopped = false;                // by the progress, by a cancel, or by a failure
  std::optional<std::string> failure;  // the source's failure that stopped the run
};

// The types of the catalogue's Types table, as it writes them (a mapped type that folds the
// same takes the catalogue's spelling).
std::vector<std::string> catalogueTypes(store::Database& database);

// The catalogue's tables must not be open elsewhere meanwhile. A source failure other than
// "nothing found" stops the run after committing what was filled; running again carries on.
FillSummary fillCatalogue(store::Database& database, Lookup& lookup, const BulkFillOptions& options,
                          FillProgress& progress);

}  // namespace reelbase::lookup
