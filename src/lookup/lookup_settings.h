#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/found_movie.h"

// Where the sources are, the user's keys, and which sources are asked in what order. Keys come
// from REELBASE_TMDB_KEY / REELBASE_OMDB_KEY or from lookup.conf in the user's configuration
// directory (never the catalogue's directory, so backups, shared folders and exports never carry
// a key). The file must be the user's alone (mode 0600).
namespace reelbase::lookup {

inline constexpr std::string_view SettingsFileName = "lookup.conf";

struct LookupSettings {
  std::string tmdbKey;
  std::string omdbKey;
  std::string tmdbUrl = "https://api.themoviedb.org/3";
  std::string omdbUrl = "https://www.omdbapi.com/";
  std::string wikidataUrl = "https://www.wikidata.org/w/api.php";
  std::vector<SourceKind> order;  // as set; empty: the default order
  // Requests to a source start at least this far apart. Only a source on this machine (a test
  // server or a local mirror) may be asked faster than the default.
  std::chrono::milliseconds interval{250};
};

// Reads an environment variable; nullptr when unset.
using EnvReader = std::function<const char*(const char*)>;
EnvReader processEnvironment();

// $XDG_CONFIG_HOME/reelbase, else ~/.config/reelbase; empty when neither is known.
std::filesystem::path configDirectory(const EnvReader& env);

// The environment first, then the file. Throws SettingsProblem for a file that others may read
// or that cannot be read.
LookupSettings loadSettings(const EnvReader& env);

// What the settings dialog keeps: written to lookup.conf (mode 0600, replaced whole).
struct StoredSettings {
  std::string tmdbKey;
  std::string omdbKey;
  std::vector<SourceKind> order;
};
StoredSettings readStoredSettings(const std::filesystem::path& directory);
void writeStoredSettings(const std::filesystem::path& directory, const StoredSettings& settings);

// The sources a lookup asks, in order: the setting, else TMDb when it has a key, then OMDb when
// it has a key, else Wikidata (which needs none).
std::vector<SourceKind> sourcesToUse(const LookupSettings& settings);

enum class TmdbKeyShape { V3Key, V4Token, Unknown };
// A v3 key is 32 hexadecimal characters; a v4 read access token is a JWT (three base64url
// parts joined by dots, starting "eyJ").
TmdbKeyShape tmdbKeyShape(std::string_view key);

// A key as it may be shown: its last four characters only.
std::string maskedKey(std::string_view key);

// "tmdb,omdb" -> the sources; throws std::invalid_argument naming an unknown one.
std::vector<SourceKind> parseSourceList(std::string_view list);

}  // namespace reelbase::lookup
