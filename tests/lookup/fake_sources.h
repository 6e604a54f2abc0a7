#pragma once

#include <string>

#include "lookup/lookup_settings.h"
#include "support/loopback_server.h"

// The three sources on a loopback server, answering in their own shapes: TMDb under /3, OMDb
// under /omdb/ and Wikidata under /w/api.php. Titles "Movie 1" ... "Movie N" are generated (one
// exact match each, with details); a few named titles show the sources' odd corners.
namespace reelbase::testing {

inline constexpr const char* TestTmdbKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* TestTmdbToken =
    "eyJhbGciOiJIUzI1NiJ9.eyJhdWQiOiJ0ZXN0In0.c2lnbmF0dXJl";
inline constexpr const char* TestOmdbKey = "omdbtest";

Reply answerAsSources(const SeenRequest& request);

// Settings that point every source at the server, with no pause between requests.
lookup::LookupSettings fakeSettings(const LoopbackServer& server);

}  // namespace reelbase::testing
