#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/table_store.h"

// The identifiers an online source gave a movie (TMDb id, IMDb id, Wikidata item), kept in a
// table of their own beside Movies so that the movie values and their file format stay as they
// are. A row names its movie by rowid and title: a row whose movie was deleted, or whose rowid
// was given to another movie since, is not taken for the new one.
namespace reelbase::catalogue {

inline constexpr int SourceIdsHandle = 11;
inline constexpr std::string_view SourceIdsTable = "MovieSources";
inline constexpr std::string_view SourceIdsIndex = "MovieSourcesIndex";

struct SourceIds {
  std::string tmdb;      // digits
  std::string imdb;      // tt and digits
  std::string wikidata;  // Q and digits

  bool empty() const { return tmdb.empty() && imdb.empty() && wikidata.empty(); }
  bool operator==(const SourceIds&) const = default;
};

const store::RowDefinition& sourceIdsDefinition();

// Whether the file has the table (a catalogue of an earlier version opened read-only has not).
bool hasSourceIds(store::Database& database);

// Adds the table and its index in one transaction when the file lacks them and may be changed.
// The lookup calls it before it first keeps identifiers, so a catalogue that is never looked up
// stays byte for byte as it was.
void completeSourceIds(store::Database& database);

// The identifiers kept for the movie with this rowid and (trimmed) title; none when there are
// none or the table is missing.
std::optional<SourceIds> readSourceIds(store::Database& database, std::int64_t movieRowid,
                                       std::string_view title);

// Keeps the identifiers for the movie (replacing those it had). Inside a write together when
// the caller makes one.
void writeSourceIds(store::Database& database, std::int64_t movieRowid, std::string_view title,
                    const SourceIds& ids);

}  // namespace reelbase::catalogue
