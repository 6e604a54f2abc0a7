// Speed of the CSV export of 1,000,000 movies: the real program's `reelbase export FILE` beside
// `sqlite3 -csv` writing the same rows in the same order into a file, each a whole process
// timed from start to exit. sqlite3 quotes more fields than it must (every one with a blank), so
// the two files are compared as records, field by field, read by the program's own CSV reader.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generated_catalogue.h"
#include "import/csv_reader.h"
#include "import/source_text.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Runs = 3;
constexpr double Target = 1.3;

const char* const Query =
    "SELECT MOVIETITLE AS \"Title\", CATEGORY AS \"Type\", MPAARATING AS \"MPAA Rating\", "
    "YEAR AS \"Year\", TIME AS \"Length\", PERSRATING AS \"Personal Rating\", "
    "ACTOR1 AS \"Starring\", ACTOR2 AS \"Co-Starring\", COMMENTS1 AS \"Comments 1\", "
    "COMMENTS2 AS \"Comments 2\", COMMENTS3 AS \"Comments 3\" "
    "FROM Movies ORDER BY CATEGORY, MOVIETITLE, rowid";

// Runs a program with its standard output in `output` (when given); returns the wall seconds.
double timed(std::vector<std::string> arguments, const fs::path& output = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty())
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + arguments[0]);
  int status = 0;
  waitpid(child, &status, 0);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(arguments[0] + " failed");
  return seconds;
}

// Whether two CSV files hold the same records, or where they part.
std::string comparison(const fs::path& a, const fs::path& b, std::int64_t& records) {
  using namespace reelbase::importer;
  SourceText left(a, a.string()), right(b, b.string());
  CsvReader leftReader(left, ','), rightReader(right, ',');
  CsvRecord x, y;
  records = 0;
  for (;;) {
    bool more = leftReader.next(x);
    if (more != rightReader.next(y)) return "DIFFERS in the number of records";
    if (!more) return "the same records";
    ++records;
    bool same = x.count == y.count;
    for (std::size_t i = 0; same && i < x.count; ++i) same = x.field(i) == y.field(i);
    if (!same) return "DIFFERS at line " + std::to_string(x.line);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    int movies = argc > 1 ? std::stoi(argv[1]) : 1'000'000;
    fs::path dir = reelbase::bench::catalogueDir(movies);
    std::string program = (fs::path(REELBASE_BINARY_DIR) / "src" / "reelbase").string();
    fs::path exported = dir / "EXPORT.CSV", baseline = dir / "SQLITE.CSV";
    double best = 1e9, bestBaseline = 1e9;
    for (int run = 0; run < Runs; ++run) {
      best = std::min(best, timed({program, "--dir", dir.string(), "export", exported.string()}));
      bestBaseline = std::min(
          bestBaseline,
          timed({"sqlite3", "-csv", "-header", (dir / "REELBASE.DB").string(), Query}, baseline));
    }
    double ratio = best / bestBaseline;
    std::int64_t records = 0;
    std::string compared = comparison(exported, baseline, records);
    bool met = compared == "the same records" && ratio <= Target;
    std::printf(
        "export %d movies: reelbase export %.3f s, sqlite3 -csv %.3f s, ratio %.2f (target <= "
        "%.2f) %s; %s (%lld records, %.1f MB)\n",
        movies, best, bestBaseline, ratio, Target, met ? "met" : "MISSED", compared.c_str(),
        static_cast<long long>(records), static_cast<double>(fs::file_size(exported)) / 1e6);
    fs::remove(exported);
    fs::remove(baseline);
    return met ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "export_bench: %s\n", error.what());
    return 2;
  }
}
