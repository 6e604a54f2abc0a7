/*
 * Creates the Source for a kind; Wikidata, and any value not listed in the switch, gets the
 * Wikidata source.
 */
#include "lookup/source.h"

namespace reelbase::lookup {

std::unique_ptr<Source> makeTmdbSource(net::HttpClient& client, const LookupSettings& settings);
std::unique_ptr<Source> makeOmdbSource(net::HttpClient& client, const LookupSettings& settings);
std::unique_ptr<Source> makeWikidataSource(net::HttpClient& client, const LookupSettings& settings);

std::unique_ptr<Source> makeSource(SourceKind kind, net::HttpClient& client,
                                   const LookupSettings& settings) {
  switch (kind) {
    case SourceKind::Tmdb:
      return makeTmdbSource(client, settings);
    case SourceKind::Omdb:
      return makeOmdbSource(client, settings);
    case SourceKind::Wikidata:
      break;
  }
  return makeWikidataSource(client, settings);
}

}  // namespace reelbase::lookup
