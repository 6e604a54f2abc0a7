// Speed and memory of the statistics at 1,000, 100,000 and 1,000,000 movies: the figures
// counted in process (what the window waits for before its first page) and the real program's
// `reelbase stats --json`, beside the `sqlite3` program running the plain GROUP BY statements
// for the same figures. Each is timed best of several runs; the peak memory of each process is
// measured too (the actors' counts must not grow with the number of names). The catalogue is
// the benchmarks' generated one with its actors spread over many names (a third as many as
// movies), made once in the build directory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generated_catalogue.h"
#include "stats/collect.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Runs = 5;
constexpr double TargetRatio = 1.2, TargetSeconds = 1.0;

// The plain statements for the first page's figures (movies, types, length, years, personal
// ratings), then those for the charts: a GROUP BY each, and the actors of both columns grouped
// together.
const char* const FirstPageBaseline =
    "SELECT count(*), sum(TIME), avg(nullif(TIME, 0)), min(nullif(YEAR, '')), max(YEAR) "
    "FROM Movies;\n"
    "SELECT PERSRATING, count(*) FROM Movies GROUP BY PERSRATING;\n"
    "SELECT count(DISTINCT CATEGORY) FROM Movies;\n";
const char* const ChartsBaseline =
    "SELECT CATEGORY, count(*) FROM Movies GROUP BY CATEGORY;\n"
    "SELECT substr(YEAR, 1, 3) || '0s', count(*) FROM Movies GROUP BY 1;\n"
    "SELECT MPAARATING, count(*) FROM Movies GROUP BY MPAARATING;\n"
    "SELECT name, count(*) FROM (SELECT ACTOR1 AS name FROM Movies UNION ALL "
    "SELECT ACTOR2 FROM Movies) WHERE name <> '' GROUP BY name ORDER BY 2 DESC, 1 LIMIT 20;\n";

struct Run {
  double seconds = 0;
  long peakKb = 0;
};

// Runs a program with its standard input from `input` and its output thrown away.
Run timed(std::vector<std::string> arguments, const fs::path& input = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + arguments[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Run run{std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss};
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(arguments[0] + " failed");
  return run;
}

fs::path statsCatalogue(int movies) {
  auto dir = fs::path(REELBASE_BINARY_DIR) / "bench-data" / ("stats-" + std::to_string(movies));
  if (!fs::exists(dir / "REELBASE.NAM")) {
    std::printf("generating %d movies in %s ...\n", movies, dir.c_str());
    std::fflush(stdout);
    reelbase::bench::generate(dir, movies);
    fs::remove(dir / "REELBASE.NAM");  // marks the catalogue whole only once the actors are in
    reelbase::bench::Sqlite db(dir / "REELBASE.DB");
    db.exec("PRAGMA synchronous = OFF");
    auto names = std::to_string(std::max(movies / 3, 1));
    db.exec("UPDATE Movies SET ACTOR1 = 'Actor ' || (abs(random()) % " + names +
            "), ACTOR2 = CASE WHEN rowid % 5 = 0 THEN '' ELSE 'Actor ' || (abs(random()) % " +
            names + ") END");
    std::FILE* name = std::fopen((dir / "REELBASE.NAM").c_str(), "w");
    if (name) std::fclose(name);
  }
  return dir;
}

struct Timing {
  double firstPage = 0;  // until the first page's figures are in
  double all = 0;
  double firstPageCpu = 0;  // processor time of the same, which a busy machine inflates less
};

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

Timing inProcess(const fs::path& file, reelbase::stats::Figures& figures) {
  auto start = Clock::now();
  auto since = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  Timing timing;
  double cpuStart = cpuSeconds();
  reelbase::store::Snapshot snapshot(file);
  figures = reelbase::stats::collectFigures(snapshot, [&](const reelbase::stats::Figures&) {
    timing.firstPage = since();
    timing.firstPageCpu = cpuSeconds() - cpuStart;
  });
  timing.all = since();
  return timing;
}

void writeFile(const fs::path& path, const std::string& text) {
  if (std::FILE* out = std::fopen(path.c_str(), "w")) {
    std::fputs(text.c_str(), out);
    std::fclose(out);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
    if (sizes.empty()) sizes = {1'000, 100'000, 1'000'000};
    std::string program = (fs::path(REELBASE_BINARY_DIR) / "src" / "reelbase").string();
    bool allMet = true;
    for (int movies : sizes) {
      fs::path dir = statsCatalogue(movies);
      fs::path file = dir / "REELBASE.DB";
      fs::path firstSql = dir / "FIRSTPAGE.SQL", allSql = dir / "ALL.SQL";
      writeFile(firstSql, FirstPageBaseline);
      writeFile(allSql, std::string(FirstPageBaseline) + ChartsBaseline);
      Timing collect{1e9, 1e9, 1e9};
      Run command{1e9, 0}, first{1e9, 0}, all{1e9, 0};
      reelbase::stats::Figures figures;
      auto best = [](Run& kept, const Run& run) {
        kept = {std::min(kept.seconds, run.seconds), std::max(kept.peakKb, run.peakKb)};
      };
      for (int run = 0; run < Runs; ++run) {
        auto timing = inProcess(file, figures);
        collect = {std::min(collect.firstPage, timing.firstPage), std::min(collect.all, timing.all),
                   std::min(collect.firstPageCpu, timing.firstPageCpu)};
        best(command, timed({program, "--dir", dir.string(), "stats", "--json"}));
        best(first, timed({"sqlite3", file.string()}, firstSql));
        best(all, timed({"sqlite3", file.string()}, allSql));
      }
      double ratio = collect.firstPage / first.seconds;
      bool met = ratio <= TargetRatio && collect.firstPage <= TargetSeconds;
      allMet = allMet && met;
      std::printf(
          "%9d movies: first page %.3f s (processor %.3f s) against sqlite3 %.3f s, ratio %.2f "
          "(target <= %.1f and <= %.0f s) %s\n"
          "%16s all figures %.3f s against sqlite3 %.3f s (peak %ld KB), ratio %.2f; "
          "reelbase stats --json %.3f s (peak %ld KB); %lld types, top actor %s with %lld\n",
          movies, collect.firstPage, collect.firstPageCpu, first.seconds, ratio, TargetRatio,
          TargetSeconds, met ? "met" : "MISSED", "", collect.all, all.seconds, all.peakKb,
          collect.all / all.seconds, command.seconds, command.peakKb,
          static_cast<long long>(figures.types),
          figures.topActors.empty() ? "-" : figures.topActors[0].label.c_str(),
          static_cast<long long>(figures.topActors.empty() ? 0 : figures.topActors[0].movies));
      std::fflush(stdout);
      fs::remove(firstSql);
      fs::remove(allSql);
    }
    return allMet ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "stats_bench: %s\n", error.what());
    return 2;
  }
}
