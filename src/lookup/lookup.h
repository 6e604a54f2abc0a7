#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "lookup/found_movie.h"
#include "lookup/lookup_settings.h"
#include "lookup/source.h"
#include "lookup/title_query.h"
#include "platform/net/http.h"

namespace reelbase::lookup {

// A lookup over the sources in their order.
class Lookup {
 public:
  Lookup(net::HttpClient& client, const LookupSettings& settings, std::vector<SourceKind> order);

  // The candidates of the first source in order that finds any, best match first. When none
  // finds any: the first source's failure, or NothingFound when every source answered.
  // Cancelled goes through at once.
  std::vector<Candidate> candidates(const TitleQuery& query);

  FoundMovie details(const Candidate& candidate);

  // The same movie again, by an identifier kept with it: from the first source in order that
  // has one; none when no source has.
  std::optional<FoundMovie> detailsByIds(const SourceIds& ids);

  const std::vector<SourceKind>& order() const { return order_; }
  net::HttpClient& client() { return client_; }

 private:
  Source& source(SourceKind kind);
  std::vector<Candidate> searchOne(Source& source, const TitleQuery& query);

  net::HttpClient& client_;
  std::vector<SourceKind> order_;
  std::vector<std::unique_ptr<Source>> sources_;
};

}  // namespace reelbase::lookup
