/*
 * Runs searches and detail requests over the configured sources in their order. The constructor
 * makes one Source per kind of the order; candidates asks each source in turn until one finds
 * something and ranks those, details goes to the candidate's own source, and detailsByIds goes to
 * the first source that knows a kept id.
 */
#include "lookup/lookup.h"

#include "lookup/lookup_failure.h"
#include "lookup/ranking.h"

namespace reelbase::lookup {

Lookup::Lookup(net::HttpClient& client, const LookupSettings& settings,
               std::vector<SourceKind> order)
    : client_(client), order_(std::move(order)) {
  for (SourceKind kind : order_) sources_.push_back(makeSource(kind, client, settings));
}

Source& Lookup::source(SourceKind kind) {
  for (auto& source : sources_) {
    if (source->kind() == kind) return *source;
  }
  // A kind that is not in the order is reported as NothingFound for that kind.
  throw LookupFailure(kind, Problem::NothingFound);
}

std::vector<Candidate> Lookup::searchOne(Source& source, const TitleQuery& query) {
  std::vector<Candidate> found = source.search(query);
  // Only when nothing was found is the whole title tried again, with year 0.
  if (found.empty() && query.whole) {
    // "Death Race 2000": the number was part of the title.
    found = source.search({*query.whole, 0, std::nullopt});
  }
  return found;
}

std::vector<Candidate> Lookup::candidates(const TitleQuery& query) {
  std::optional<LookupFailure> firstFailure;
  for (auto& source : sources_) {
    try {
      std::vector<Candidate> found = searchOne(*source, query);
      if (!found.empty()) {
        rankCandidates(found, query);
        return found;
      }
    } catch (const LookupFailure& failure) {
      if (failure.problem() == Problem::Cancelled) throw;
      // Only the first failure is kept, and a later source that finds something still wins over
      // it.
      if (!firstFailure) firstFailure = failure;
    }
  }
  if (firstFailure) throw *firstFailure;
  // With no failure and no find, NothingFound is named after the first source, or after Wikidata
  // when the order is empty.
  throw LookupFailure(order_.empty() ? SourceKind::Wikidata : order_.front(),
                      Problem::NothingFound);
}

FoundMovie Lookup::details(const Candidate& candidate) {
  return source(candidate.source).details(candidate.id);
}

std::optional<FoundMovie> Lookup::detailsByIds(const SourceIds& ids) {
  for (auto& source : sources_) {
    std::string id = source->knownId(ids);
    // The first source with an id answers, even if its details fail; later sources are not tried.
    if (!id.empty()) return source->details(id);
  }
  return std::nullopt;
}

}  // namespace reelbase::lookup
