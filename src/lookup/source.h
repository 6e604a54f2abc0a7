#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lookup/found_movie.h"
#include "lookup/lookup_settings.h"
#include "lookup/title_query.h"
#include "platform/net/http.h"

namespace reelbase::lookup {

// One online movie database. Failures are LookupFailures; an empty search is no failure.
class Source {
 public:
  virtual ~Source() = default;
  virtual SourceKind kind() const = 0;
  // The candidates in the source's own order.
  virtual std::vector<Candidate> search(const TitleQuery& query) = 0;
  // The details of a candidate's id.
  virtual FoundMovie details(const std::string& id) = 0;
  // The id this source knows a movie by, from the identifiers kept with it ("" when none).
  virtual std::string knownId(const SourceIds& ids) const = 0;
};

std::unique_ptr<Source> makeSource(SourceKind kind, net::HttpClient& client,
                                   const LookupSettings& settings);

}  // namespace reelbase::lookup
