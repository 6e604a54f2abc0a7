/*
 * Builds the lookup settings from the environment and from the private settings file, and writes
 * that file back. loadSettings reads the file through readStoredSettings and readPairs, then lets
 * environment variables override the keys and source URLs; the source order comes from the file
 * alone. writeStoredSettings writes a temporary file with mode 0600 and renames it over
 * lookup.conf, so the old file stays until the new one is complete. The remaining functions are
 * small checks and helpers: choosing the sources to ask, recognising a TMDb key's shape and
 * masking a key for display.
 */
#include "lookup/lookup_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "lookup/lookup_failure.h"
#include "platform/base/text.h"
#include "platform/net/url.h"

namespace reelbase::lookup {

namespace fs = std::filesystem;

namespace {

// An unset variable and one holding only blanks both give "", which callers treat as not set.
std::string setting(const EnvReader& env, const char* name) {
  const char* value = env(name);
  return value ? platform::trimBoth(value) : std::string();
}

// Lines "name = value"; blank lines and lines starting with # are skipped.
std::vector<std::pair<std::string, std::string>> readPairs(const fs::path& file) {
  std::vector<std::pair<std::string, std::string>> pairs;
  struct stat info {};
  // A file that cannot be stat'ed, usually because it does not exist, gives no pairs and no error,
  // so a missing file means no stored settings.
  if (::stat(file.c_str(), &info) != 0) return pairs;
  // 077 covers every group and other permission bit, so even a group-readable 0640 file is refused
  // before it is opened.
  if ((info.st_mode & 077) != 0)
    throw SettingsProblem(file.string() +
                          " may be read by others; make it yours alone "
                          "(chmod 600) so the keys in it stay private");
  std::ifstream in(file);
  if (!in) throw SettingsProblem(file.string() + " cannot be read");
  std::string line;
  while (std::getline(in, line)) {
    // The name is the trimmed text before the first '='. A line with no '=', an empty name or a
    // name starting with '#' is skipped, and the value may itself contain '='.
    auto equals = line.find('=');
    std::string name = platform::trimBoth(line.substr(0, equals));
    if (name.empty() || name[0] == '#' || equals == std::string::npos) continue;
    pairs.emplace_back(name, platform::trimBoth(line.substr(equals + 1)));
  }
  return pairs;
}

// Empty parts are refused, so "eyJ..x" with two dots side by side is not a token.
bool isBase64Url(std::string_view part) {
  if (part.empty()) return false;
  for (char c : part) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return true;
}

// Writes the sources back as the comma list that parseSourceList reads, e.g. "tmdb,omdb".
std::string joinSources(const std::vector<SourceKind>& order) {
  std::string text;
  for (SourceKind source : order)
    text += (text.empty() ? "" : ",") + std::string(sourceKey(source));
  return text;
}

}  // namespace

EnvReader processEnvironment() {
  return [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
}

fs::path configDirectory(const EnvReader& env) {
  std::string xdg = setting(env, "XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored and HOME is used instead.
  if (!xdg.empty() && fs::path(xdg).is_absolute()) return fs::path(xdg) / "reelbase";
  std::string home = setting(env, "HOME");
  if (!home.empty()) return fs::path(home) / ".config" / "reelbase";
  return {};
}

std::vector<SourceKind> parseSourceList(std::string_view list) {
  std::vector<SourceKind> order;
  std::stringstream in{std::string(list)};
  std::string name;
  while (std::getline(in, name, ',')) {
    name = platform::trimBoth(name);
    // Names are trimmed and lowercased, so " TMDb , ,omdb" gives Tmdb then Omdb. Empty entries are
    // skipped and a repeated name is kept each time.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty()) continue;
    auto source = sourceFromKey(name);
    if (!source)
      throw std::invalid_argument("unknown source \"" + name + "\" (tmdb, omdb or wikidata)");
    order.push_back(*source);
  }
  return order;
}

StoredSettings readStoredSettings(const fs::path& directory) {
  StoredSettings stored;
  if (directory.empty()) return stored;
  // Names are matched exactly and unknown names are ignored. When a name appears twice, the later
  // line wins.
  for (const auto& [name, value] : readPairs(directory / SettingsFileName)) {
    if (name == "tmdb-key") stored.tmdbKey = value;
    if (name == "omdb-key") stored.omdbKey = value;
    if (name == "sources") {
      try {
        // An unknown source name is reported as a SettingsProblem carrying the file's path, so the
        // message shows which file to edit.
        stored.order = parseSourceList(value);
      } catch (const std::invalid_argument& error) {
        throw SettingsProblem((directory / SettingsFileName).string() + ": " + error.what());
      }
    }
  }
  return stored;
}

void writeStoredSettings(const fs::path& directory, const StoredSettings& settings) {
  // The directory is made owner-only (0700), like the file inside it.
  fs::create_directories(directory);
  ::chmod(directory.c_str(), 0700);
  std::string text = "# Reelbase online lookup (keep this file private: mode 600)\n";
  // Empty keys and an empty order are left out, so reading the file back gives the same empty
  // values.
  if (!settings.tmdbKey.empty()) text += "tmdb-key = " + settings.tmdbKey + "\n";
  if (!settings.omdbKey.empty()) text += "omdb-key = " + settings.omdbKey + "\n";
  if (!settings.order.empty()) text += "sources = " + joinSources(settings.order) + "\n";
  fs::path file = directory / SettingsFileName;
  fs::path temporary = directory / (std::string(SettingsFileName) + ".new");
  // Made with mode 0600 from the start: the keys are never readable by others, not even briefly.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw SettingsProblem(temporary.string() + " cannot be written");
  // The mode given to open applies only when it creates the file; fchmod also sets 0600 on a
  // leftover ".new" file that O_TRUNC reopened.
  bool written = ::fchmod(fd, 0600) == 0 &&
                 ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                 ::fsync(fd) == 0;
  // close is evaluated first so the descriptor is closed even when an earlier step failed.
  written = ::close(fd) == 0 && written;
  // rename replaces lookup.conf whole. On any failure the temporary file is removed and
  // lookup.conf is left as it was.
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw SettingsProblem(file.string() + " cannot be written");
  }
}

LookupSettings loadSettings(const EnvReader& env) {
  LookupSettings settings;
  // The file is read even when the environment supplies both keys, so an unusable file throws here
  // regardless.
  StoredSettings stored = readStoredSettings(configDirectory(env));
  settings.tmdbKey = setting(env, "REELBASE_TMDB_KEY");
  if (settings.tmdbKey.empty()) settings.tmdbKey = stored.tmdbKey;
  settings.omdbKey = setting(env, "REELBASE_OMDB_KEY");
  if (settings.omdbKey.empty()) settings.omdbKey = stored.omdbKey;
  // The source order comes only from the file; no environment variable sets it.
  settings.order = stored.order;
  if (auto url = setting(env, "REELBASE_TMDB_URL"); !url.empty()) settings.tmdbUrl = url;
  if (auto url = setting(env, "REELBASE_OMDB_URL"); !url.empty()) settings.omdbUrl = url;
  if (auto url = setting(env, "REELBASE_WIKIDATA_URL"); !url.empty()) settings.wikidataUrl = url;
  // A faster interval is accepted only when all three URLs point at this machine, so one real
  // source keeps the 250 ms default.
  bool allLocal = net::isLoopbackUrl(settings.tmdbUrl) && net::isLoopbackUrl(settings.omdbUrl) &&
                  net::isLoopbackUrl(settings.wikidataUrl);
  if (auto interval = setting(env, "REELBASE_LOOKUP_INTERVAL_MS"); !interval.empty() && allLocal)
    settings.interval = std::chrono::milliseconds(std::strtol(interval.c_str(), nullptr, 10));
  // A negative value such as "-100" is raised to 0.
  if (settings.interval.count() < 0) settings.interval = std::chrono::milliseconds(0);
  return settings;
}

std::vector<SourceKind> sourcesToUse(const LookupSettings& settings) {
  // For example, with both keys set and no order, the sources are Tmdb then Omdb; with no keys
  // they are Wikidata alone.
  if (!settings.order.empty()) return settings.order;
  std::vector<SourceKind> order;
  if (!settings.tmdbKey.empty()) order.push_back(SourceKind::Tmdb);
  if (!settings.omdbKey.empty()) order.push_back(SourceKind::Omdb);
  if (order.empty()) order.push_back(SourceKind::Wikidata);
  return order;
}

TmdbKeyShape tmdbKeyShape(std::string_view key) {
  // Exactly 32 hexadecimal characters in either case are a v3 key; 31 or 33 are not.
  if (key.size() == 32) {
    bool hex = true;
    for (char c : key) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (hex) return TmdbKeyShape::V3Key;
  }
  if (key.substr(0, 3) == "eyJ") {
    auto first = key.find('.');
    auto second = first == std::string_view::npos ? first : key.find('.', first + 1);
    // Exactly two dots are required, giving three non-empty parts; a fourth part makes the key
    // Unknown.
    if (second != std::string_view::npos && key.find('.', second + 1) == std::string_view::npos &&
        isBase64Url(key.substr(0, first)) &&
        isBase64Url(key.substr(first + 1, second - first - 1)) &&
        isBase64Url(key.substr(second + 1)))
      return TmdbKeyShape::V4Token;
  }
  return TmdbKeyShape::Unknown;
}

// Keys of up to 8 characters show no character at all; "abcdefghij12" shows "****ij12".
std::string maskedKey(std::string_view key) {
  if (key.empty()) return {};
  if (key.size() <= 8) return "****";
  return "****" + std::string(key.substr(key.size() - 4));
}

}  // namespace reelbase::lookup
