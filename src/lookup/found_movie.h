#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/source_ids.h"

// What the online sources answer, in the lookup's own terms. Every text in here has been
// cleaned (see untrusted_text.h); numbers are as the source sent them, checked when mapped.
namespace reelbase::lookup {

enum class SourceKind { Tmdb, Omdb, Wikidata };

inline constexpr SourceKind AllSources[] = {SourceKind::Tmdb, SourceKind::Omdb,
                                            SourceKind::Wikidata};

std::string_view sourceName(SourceKind source);  // "TMDb", as messages show it
std::string_view sourceKey(SourceKind source);   // "tmdb", as settings and options name it
std::optional<SourceKind> sourceFromKey(std::string_view key);

using catalogue::SourceIds;

// One movie a search found.
struct Candidate {
  SourceKind source = SourceKind::Tmdb;
  std::string id;  // the source's own identifier, for the details
  std::string title;
  int year = 0;  // 0: unknown
  std::string detail;
};

// One movie's details.
struct FoundMovie {
  SourceKind source = SourceKind::Tmdb;
  std::string title;
  int year = 0;
  long long runtime = 0;  // minutes as sent; checked when mapped
  std::vector<std::string> genres;
  std::string rating;  // the US certification (MPAA)
  std::vector<std::string> cast;
  bool castInBillingOrder = true;  // Wikidata's cast has no billing order
  std::string plot;
  SourceIds ids;
};

}  // namespace reelbase::lookup
