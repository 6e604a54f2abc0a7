// Import of a CSV file of movies against sqlite3's own `.import` of the same file into a table
// with the same columns, collations and six indexes. Each run starts from an empty catalogue.
// Timed: the summary pass (what the screen shows before its question), the store pass (the
// command line's import, and the screen's after Yes), and the two together (the screen's whole
// import). Peak memory is that of a child process doing one import, at two
// file sizes: it should grow by the duplicate keys (16 bytes a movie), not by the file.
//
// Usage: import_bench [MOVIES [DIR]]   (default 1000000 movies, a fresh directory under /tmp)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/raw_sqlite.h"
#include "import/import.h"
#include "model/catalogue_tables.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace reelbase;

constexpr double Target = 2.0;

long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Movies as a spreadsheet might hold them: the export's header, titles in no order, a few
// dozen types, quoted values with commas and quotes, some empty fields.
void writeCsv(const fs::path& file, int movies) {
  std::mt19937 random(42);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* ratings[] = {"G", "PG", "PG-13", "R", "NC-17", ""};
  std::ofstream out(file, std::ios::binary);
  out << "Title,Type,MPAA Rating,Year,Length,Personal Rating,Starring,Co-Starring,Comments 1,"
         "Comments 2,Comments 3\r\n";
  for (int i = 0; i < movies; ++i) {
    out << "The Movie " << pick(1000000000) << " Part " << i << ",Type " << pick(60) << ","
        << ratings[pick(6)] << "," << 1920 + pick(100) << "," << 60 + pick(120) << "," << pick(10)
        << ",Actor " << pick(5000) << ",Actress " << pick(5000) << ","
        << "\"A comment, with a comma and \"\"quotes\"\" " << pick(100000) << "\","
        << (i % 3 ? "Second line of comments" : "") << ",\r\n";
  }
}

void createCatalogue(const fs::path& file) {
  store::Database database(file);
  catalogue::openCatalogue(database);
  catalogue::createIndexes(database);
}

// The baseline table: the store's column declarations in the file's column order.
void createBaseline(const fs::path& file) {
  bench::Sqlite db(file);
  db.exec(
      "CREATE TABLE Movies (MOVIETITLE TEXT(40) NOT NULL COLLATE RTRIM, "
      "CATEGORY TEXT(10) NOT NULL COLLATE RTRIM, MPAARATING TEXT(5) NOT NULL COLLATE RTRIM, "
      "YEAR TEXT(4) NOT NULL COLLATE RTRIM, TIME INTEGER NOT NULL, PERSRATING INTEGER NOT NULL, "
      "ACTOR1 TEXT(20) NOT NULL COLLATE RTRIM, ACTOR2 TEXT(20) NOT NULL COLLATE RTRIM, "
      "COMMENTS1 TEXT(73) NOT NULL COLLATE RTRIM, COMMENTS2 TEXT(73) NOT NULL COLLATE RTRIM, "
      "COMMENTS3 TEXT(73) NOT NULL COLLATE RTRIM);"
      "CREATE TABLE Types (MOVIETYPE TEXT(10) NOT NULL COLLATE RTRIM);"
      "CREATE INDEX TitleIndex ON Movies (MOVIETITLE);"
      "CREATE INDEX CategoryIndex ON Movies (CATEGORY);"
      "CREATE INDEX Mrating ON Movies (MPAARATING);"
      "CREATE INDEX ActorIndex ON Movies (ACTOR1, ACTOR2);"
      "CREATE INDEX ShowIndex ON Movies (CATEGORY, MOVIETITLE);"
      "CREATE UNIQUE INDEX TypeIndex ON Types (MOVIETYPE);");
}

// `cache`: a page cache size for sqlite3 (PRAGMA cache_size), or its default when empty.
double sqliteImport(const fs::path& dir, const fs::path& csv, const std::string& cache = "") {
  auto file = dir / "BASELINE.DB";
  fs::remove(file);
  createBaseline(file);
  std::string command =
      "sqlite3 " + (cache.empty() ? "" : "-cmd 'PRAGMA cache_size = " + cache + "' ") + "'" +
      file.string() + "' \".import --csv --skip 1 '" + csv.string() + "' Movies\"";
  auto start = Clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error("sqlite3 .import failed");
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Measure {
  double seconds = 0;
  long peakKb = 0;
  std::int64_t movies = 0;
};

// One import in a child process, so that its peak memory is its own.
enum class Pass { Summary, Store, Both };

Measure ourImport(const fs::path& dir, const fs::path& csv, Pass pass) {
  auto file = dir / "REELBASE.DB";
  fs::remove(file);
  createCatalogue(file);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    Measure measure;
    auto start = Clock::now();
    store::Database database(file);
    auto plan = importer::planFor(importer::inspectFile(csv));
    if (pass == Pass::Both) {
      importer::runImport(database, plan, {});
      measure.movies = importer::runImport(database, plan, importer::storing()).counts.movies;
    } else if (pass == Pass::Store) {
      auto run = importer::runImport(database, plan, importer::storing(true));
      measure.movies = run.stored ? run.counts.movies : -1;
    } else {
      measure.movies = importer::runImport(database, plan, {}).counts.movies;
    }
    measure.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    measure.peakKb = peakKilobytes();
    if (write(fds[1], &measure, sizeof measure) != sizeof measure) _exit(3);
    _exit(0);
  }
  close(fds[1]);
  Measure measure;
  bool got = read(fds[0], &measure, sizeof measure) == sizeof measure;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the import failed");
  return measure;
}

template <typename F>
double best(int runs, F run) {
  double fastest = 1e9;
  for (int i = 0; i < runs; ++i) fastest = std::min(fastest, run());
  return fastest;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    int movies = argc > 1 ? std::atoi(argv[1]) : 1000000;
    char pattern[] = "/tmp/import-bench-XXXXXX";
    fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::path(mkdtemp(pattern));
    auto csv = dir / "movies.csv";
    auto small = dir / "small.csv";
    std::printf("writing %d movies to %s ...\n", movies, csv.c_str());
    writeCsv(csv, movies);
    writeCsv(small, movies / 10);
    std::printf("file: %.1f MB\n", static_cast<double>(fs::file_size(csv)) / 1e6);

    double baseline = best(2, [&] { return sqliteImport(dir, csv); });
    double sameCache = best(2, [&] { return sqliteImport(dir, csv, "-65536"); });
    Measure storeOnly, whole, summary;
    storeOnly.seconds = whole.seconds = summary.seconds = 1e9;
    for (int i = 0; i < 2; ++i) {
      auto s = ourImport(dir, csv, Pass::Store);
      if (s.seconds < storeOnly.seconds) storeOnly = s;
      auto w = ourImport(dir, csv, Pass::Both);
      if (w.seconds < whole.seconds) whole = w;
      auto r = ourImport(dir, csv, Pass::Summary);
      if (r.seconds < summary.seconds) summary = r;
    }
    auto tenth = ourImport(dir, small, Pass::Both);
    if (storeOnly.movies != movies || whole.movies != movies)
      throw std::runtime_error("not every movie was imported");

    std::printf("sqlite3 .import                 %8.2f s\n", baseline);
    std::printf("sqlite3 .import, 64 MiB cache   %8.2f s  (the store pass's own cache size)\n",
                sameCache);
    std::printf("summary pass (no writes)        %8.2f s\n", summary.seconds);
    std::printf("import (store pass, one read)   %8.2f s  %.2fx  (target %.1fx) %s\n",
                storeOnly.seconds, storeOnly.seconds / baseline, Target,
                storeOnly.seconds / baseline <= Target ? "met" : "MISSED");
    std::printf("summary, then store (screen)    %8.2f s  %.2fx  (target %.1fx) %s\n",
                whole.seconds, whole.seconds / baseline, Target,
                whole.seconds / baseline <= Target ? "met" : "MISSED");
    std::printf("import against sqlite3 with the same cache: %.2fx\n",
                storeOnly.seconds / sameCache);
    std::printf("peak memory: %ld kB at %d movies, %ld kB at %d movies\n", whole.peakKb, movies,
                tenth.peakKb, movies / 10);
    if (argc <= 2) fs::remove_all(dir);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "import_bench: %s\n", error.what());
    return 1;
  }
}
