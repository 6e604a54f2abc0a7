#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "lookup/lookup_failure.h"
#include "lookup/lookup_settings.h"
#include "support/temp_dir.h"

namespace reelbase::lookup {
namespace {

struct FakeEnvironment {
  std::map<std::string, std::string> values;
  EnvReader reader() const {
    return [this](const char* name) -> const char* {
      auto found = values.find(name);
      return found == values.end() ? nullptr : found->second.c_str();
    };
  }
};

mode_t modeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(LookupSettings, KeysFromTheEnvironmentOrThePrivateFile) {
  testing::TempDir home;
  FakeEnvironment env{{{"HOME", home.path().string()}}};
  auto directory = configDirectory(env.reader());
  EXPECT_EQ(directory, home.path() / ".config" / "reelbase");
  env.values["XDG_CONFIG_HOME"] = (home.path() / "xdg").string();
  directory = configDirectory(env.reader());
  EXPECT_EQ(directory, home.path() / "xdg" / "reelbase");

  writeStoredSettings(
      directory,
      {"0123456789abcdef0123456789abcdef", "omdbkey", {SourceKind::Omdb, SourceKind::Wikidata}});
  EXPECT_EQ(modeOf(directory / "lookup.conf"), 0600u);
  EXPECT_EQ(modeOf(directory), 0700u);
  LookupSettings settings = loadSettings(env.reader());
  EXPECT_EQ(settings.tmdbKey, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(settings.omdbKey, "omdbkey");
  EXPECT_EQ(sourcesToUse(settings), (std::vector{SourceKind::Omdb, SourceKind::Wikidata}));

  env.values["REELBASE_TMDB_KEY"] = "fromtheenvironment";
  EXPECT_EQ(loadSettings(env.reader()).tmdbKey, "fromtheenvironment");

  ::chmod((directory / "lookup.conf").c_str(), 0644);
  try {
    loadSettings(env.reader());
    FAIL() << "a file others may read was used";
  } catch (const SettingsProblem& problem) {
    EXPECT_NE(std::string(problem.what()).find("chmod 600"), std::string::npos);
    EXPECT_EQ(std::string(problem.what()).find("omdbkey"), std::string::npos);
  }
}

TEST(LookupSettings, DefaultOrderAndAddresses) {
  struct Case {
    const char* tmdb;
    const char* omdb;
    std::vector<SourceKind> order;
  };
  const Case cases[] = {
      {"k", "k", {SourceKind::Tmdb, SourceKind::Omdb}},
      {"k", "", {SourceKind::Tmdb}},
      {"", "k", {SourceKind::Omdb}},
      {"", "", {SourceKind::Wikidata}},
  };
  for (const Case& c : cases) {
    LookupSettings settings;
    settings.tmdbKey = c.tmdb;
    settings.omdbKey = c.omdb;
    EXPECT_EQ(sourcesToUse(settings), c.order);
  }
  // A faster pace only for sources on this machine.
  FakeEnvironment env{{{"REELBASE_LOOKUP_INTERVAL_MS", "0"}}};
  EXPECT_EQ(loadSettings(env.reader()).interval.count(), 250);
  env.values["REELBASE_TMDB_URL"] = "http://127.0.0.1:9/3";
  env.values["REELBASE_OMDB_URL"] = "http://127.0.0.1:9/";
  env.values["REELBASE_WIKIDATA_URL"] = "http://localhost:9/w/api.php";
  LookupSettings local = loadSettings(env.reader());
  EXPECT_EQ(local.interval.count(), 0);
  EXPECT_EQ(local.tmdbUrl, "http://127.0.0.1:9/3");
  EXPECT_THROW(parseSourceList("tmdb,imdb"), std::invalid_argument);
}

TEST(LookupSettings, KeyShapesAndMasks) {
  EXPECT_EQ(tmdbKeyShape("0123456789abcdef0123456789ABCDEF"), TmdbKeyShape::V3Key);
  EXPECT_EQ(tmdbKeyShape("eyJhbGciOiJIUzI1NiJ9.eyJhdWQiOiJ4In0.sig-_nature"),
            TmdbKeyShape::V4Token);
  EXPECT_EQ(tmdbKeyShape("eyJhbGciOiJIUzI1NiJ9.eyJhdWQiOiJ4In0"), TmdbKeyShape::Unknown);
  EXPECT_EQ(tmdbKeyShape("0123456789abcdef0123456789abcdeg"), TmdbKeyShape::Unknown);
  EXPECT_EQ(tmdbKeyShape("eyJ.a b.c"), TmdbKeyShape::Unknown);
  EXPECT_EQ(maskedKey("0123456789abcdef0123456789abcdef"), "****cdef");
  EXPECT_EQ(maskedKey("short"), "****");
}

}  // namespace
}  // namespace reelbase::lookup
