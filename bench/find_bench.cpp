// Speed, memory and size of the find at 1,000, 100,000 and 1,000,000 movies, for a common term,
// a rare term and a term that matches nothing, each figure beside its baseline:
//   first screenful   vs  the plain SQLite statement giving the same rows (LIKE, ORDER BY, LIMIT)
//   whole result      vs  one pass over the folded text held in memory (a term matching nothing)
//   key echo          the longest slice a search takes while it runs (a key waits at most that)
//   Look's place      vs  SELECT count(*) over Look's index
// and the folded copy's memory and build time, the database's bytes per movie before and after
// the finder has been at it, and the first open of the file after start.
// Usage: find_bench [largest count]  (default 1000000)
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/raw_sqlite.h"
#include "find/finder.h"
#include "find/folded_copy.h"
#include "model/schema.h"
#include "platform/store/reader.h"
#include "platform/store/table_store.h"

namespace {

using namespace reelbase;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using bench::Sqlite;

constexpr int ScreenRows = 20;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long maxRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

const char* const words[] = {"LOVE",   "NIGHT",  "RETURN", "CITY",   "DEAD",   "LAST",   "STAR",
                             "KING",   "WAR",    "SECRET", "GIRL",   "MAN",    "HOUSE",  "DARK",
                             "BLUE",   "ROAD",   "GOLD",   "FIRE",   "RIVER",  "SHADOW", "DREAM",
                             "HEART",  "STORM",  "GHOST",  "WILD",   "SILENT", "LONG",   "SUMMER",
                             "WINTER", "ISLAND", "ESCAPE", "GARDEN", "éTé",    "CAFé",   "NOëL"};
const char* const firstNames[] = {"John",  "Mary", "James",  "Grace", "Cary",  "Audrey", "Zoë",
                                  "Meryl", "Tom",  "Ingrid", "Henry", "Bette", "Paul",   "José"};
const char* const lastNames[] = {"Stewart", "Hepburn", "Grant",  "Bogart", "Streep", "Hanks",
                                 "Bergman", "Fonda",   "Davis",  "Newman", "Loren",  "Müller",
                                 "Kelly",   "Peck",    "Gérard", "Garland"};
const char* const ratings[] = {"G", "PG", "PG-13", "R", "NC-17"};

template <typename T, std::size_t N>
const T& pick(const T (&items)[N], std::mt19937& random) {
  return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// A catalogue made with the store's own tables and indexes, filled in one transaction in a
// shuffled order. One movie in 20,000 is AMéLIE.
void generate(const fs::path& file, int movies) {
  fs::remove(file);
  {
    store::Database database(file);
    catalogue::openMovies(database);
    catalogue::openTypes(database);
    catalogue::createIndexes(database);
  }
  Sqlite db(file);
  db.exec("PRAGMA synchronous = OFF");
  db.exec("BEGIN");
  auto insert = db.prepare("INSERT INTO Movies VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)");
  std::vector<int> order(static_cast<std::size_t>(movies));
  for (int i = 0; i < movies; ++i) order[static_cast<std::size_t>(i)] = i;
  std::mt19937 random(42);
  std::shuffle(order.begin(), order.end(), random);
  for (int number : order) {
    std::string title = number % 20000 == 7
                            ? "AMéLIE"
                            : std::string(pick(words, random)) + " " + pick(words, random) + " " +
                                  std::to_string(number);
    std::string texts[] = {"TYPE" + std::to_string(number % 40),
                           title,
                           pick(ratings, random),
                           std::to_string(1930 + number % 95),
                           std::string(pick(firstNames, random)) + " " + pick(lastNames, random),
                           std::string(pick(firstNames, random)) + " " + pick(lastNames, random),
                           number % 2 ? "Seen it twice, still great" : "",
                           "",
                           ""};
    int columns[] = {1, 2, 3, 4, 7, 8, 9, 10, 11};
    for (int i = 0; i < 9; ++i) {
      sqlite3_bind_text(insert, columns[i], texts[i].c_str(), -1, SQLITE_TRANSIENT);
    }
    sqlite3_bind_int(insert, 5, 90 + number % 60);
    sqlite3_bind_int(insert, 6, number % 10);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.db));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  db.exec("COMMIT");
}

// The plain statement: the first screenful of the same rows, matched with LIKE (which ignores
// the case of a-z only; each term's pattern below gives the same rows).
double plainFirstScreen(const fs::path& file, const std::string& pattern, int& rows) {
  Sqlite db(file);
  auto query = db.prepare(
      "SELECT rowid, MovieTitle, Category, Year, MPAARating, Actor1, Actor2 FROM Movies "
      "WHERE MovieTitle LIKE ?1 OR Actor1 LIKE ?1 OR Actor2 LIKE ?1 OR Category LIKE ?1 "
      "ORDER BY MovieTitle, Category, Year, rowid LIMIT " +
      std::to_string(ScreenRows));
  auto start = Clock::now();
  sqlite3_bind_text(query, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
  rows = 0;
  while (sqlite3_step(query) == SQLITE_ROW) ++rows;
  double ms = msSince(start);
  sqlite3_finalize(query);
  return ms;
}

struct Slices {
  double firstScreenMs = 0;
  double wholeMs = 0;
  double longestSliceMs = 0;
  double medianSliceMs = 0;
  double linesMs = 0;  // reading the first screenful's lines
  std::int64_t count = 0;
};

// A search as the window runs it: slices of 10 ms until the first screenful is there (and its
// lines read), then on to the end.
Slices runSearch(find::Finder& finder, const std::string& term) {
  Slices result;
  auto start = Clock::now();
  finder.search(term);
  bool shown = false;
  std::vector<double> slices;
  while (true) {
    auto slice = Clock::now();
    bool done = finder.step(std::chrono::milliseconds(10));
    slices.push_back(msSince(slice));
    if (!shown && (done || finder.count() >= ScreenRows)) {
      auto linesStart = Clock::now();
      auto lines = finder.lines(0, ScreenRows);
      result.linesMs = msSince(linesStart);
      result.firstScreenMs = msSince(start);
      shown = true;
    }
    if (done) break;
  }
  result.wholeMs = msSince(start);
  result.count = finder.count();
  std::sort(slices.begin(), slices.end());
  result.longestSliceMs = slices.back();
  result.medianSliceMs = slices[slices.size() / 2];
  return result;
}

// The folded text of every movie held in memory, and one pass over it: the baseline of a whole
// result (the best of three passes, taken next to the measure it is set against).
struct FoldedText {
  explicit FoldedText(const fs::path& file) {
    store::Reader reader(file);
    reader.read({"Movies", {"MovieTitle", "Actor1", "Actor2", "Category"}, {}}, std::nullopt,
                [&](std::int64_t, const auto& v) {
                  find::appendMovieText(text, v[0], v[1], v[2], v[3]);
                  return true;
                });
  }

  double passMs(const std::string& term) const {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
      auto start = Clock::now();
      volatile auto at = std::string_view(text).find(term);
      (void)at;
      best = std::min(best, msSince(start));
    }
    return best;
  }

  std::string text;
};

double firstOpenMs(const fs::path& file) {
  store::Database database(file);
  auto start = Clock::now();
  catalogue::openMovies(database).moveFirst();
  return msSince(start);
}

void runAt(const fs::path& dir, int movies) {
  auto file = dir / ("FIND" + std::to_string(movies) + ".DB");
  std::printf("\n=== %d movies ===\n", movies);
  if (!fs::exists(file)) {
    auto start = Clock::now();
    generate(file, movies);
    std::printf("generated in %.1f s\n", msSince(start) / 1000);
  }
  auto bytesBefore = fs::file_size(file);
  std::printf("first open of the file after start: %.1f ms\n", firstOpenMs(file));

  // The kind, the term, and the LIKE pattern that gives the same rows.
  const std::string terms[][3] = {
      {"common", "star", "%star%"}, {"rare", "amelie", "%am_lie%"}, {"none", "zqxw", "%zqxw%"}};
  FoldedText folded(file);
  std::printf("in-memory pass over %.1f MB of folded text (term matching nothing): %.2f ms\n",
              folded.text.size() / 1e6, folded.passMs("zqxw"));

  store::Database database(file);
  {
    // The first search of a session, the copy's build running beside it.
    find::Finder finder(database);
    auto first = runSearch(finder, "star");
    std::printf(
        "first search of a session (\"star\", copy building meanwhile): first screen "
        "%.2f ms, whole %.1f ms, longest slice %.2f ms\n",
        first.firstScreenMs, first.wholeMs, first.longestSliceMs);
  }
  find::Finder byFile(database, {}, false);
  find::Finder finder(database);
  long rssBefore = maxRssMb();
  auto buildStart = Clock::now();
  finder.awaitCopy();
  double buildMs = msSince(buildStart);
  std::printf(
      "folded copy: %.1f MB, built in %.0f ms (on its own thread), peak RSS %ld -> %ld MB\n",
      finder.copyBytes() / 1e6, buildMs, rssBefore, maxRssMb());

  for (const auto& [kind, term, pattern] : terms) {
    int plainRows = 0;
    // Best of up to three where a run is short (the machine is shared), alternating the two.
    double plain = plainFirstScreen(file, pattern, plainRows);
    auto fromFile = runSearch(byFile, term);
    for (int run = 0; run < 2 && plain + fromFile.wholeMs < 1000; ++run) {
      plain = std::min(plain, plainFirstScreen(file, pattern, plainRows));
      auto again = runSearch(byFile, term);
      if (again.firstScreenMs < fromFile.firstScreenMs) fromFile = again;
    }
    // The best of three, beside the best of three passes.
    auto fromCopy = runSearch(finder, term);
    for (int run = 0; run < 2; ++run) {
      auto again = runSearch(finder, term);
      if (again.wholeMs < fromCopy.wholeMs) fromCopy = again;
    }
    double pass = folded.passMs("zqxw");
    std::printf("%-6s \"%s\": %lld matches\n", kind.c_str(), term.c_str(),
                static_cast<long long>(fromCopy.count));
    std::printf(
        "  first screen, file read  %9.2f ms  vs plain statement %9.2f ms (%d rows)  "
        "ratio %6.2f (target <= 1.5)\n",
        fromFile.firstScreenMs, plain, plainRows, fromFile.firstScreenMs / plain);
    std::printf(
        "  first screen, copy       %9.2f ms  vs plain statement %9.2f ms  ratio %6.2f "
        "(its lines read in %.2f ms)\n",
        fromCopy.firstScreenMs, plain, fromCopy.firstScreenMs / plain, fromCopy.linesMs);
    std::printf(
        "  whole result, copy       %9.2f ms  vs in-memory pass  %9.2f ms  ratio %6.2f "
        "(target <= 10)\n",
        fromCopy.wholeMs, pass, fromCopy.wholeMs / pass);
    std::printf("  whole result, file read  %9.2f ms\n", fromFile.wholeMs);
    std::printf(
        "  key echo: longest slice  %9.2f ms (file read, median %.2f), %.2f ms (copy) "
        "(target <= 50)\n",
        fromFile.longestSliceMs, fromFile.medianSliceMs, fromCopy.longestSliceMs);
  }

  // Look's place of random movies, against one count over Look's index.
  std::mt19937 random(7);
  std::vector<std::int64_t> rowids;
  for (int i = 0; i < 50; ++i) {
    rowids.push_back(std::uniform_int_distribution<std::int64_t>(1, movies)(random));
  }
  // The median over the movies, beside the best of five counts (the machine is shared).
  std::vector<double> places;
  for (auto rowid : rowids) {
    auto start = Clock::now();
    finder.lookPlace(rowid);
    places.push_back(msSince(start));
  }
  std::sort(places.begin(), places.end());
  Sqlite db(file);
  auto count = db.prepare("SELECT count(*) FROM Movies INDEXED BY ShowIndex WHERE Category >= ''");
  double counted = 1e9;
  for (int run = 0; run < 5; ++run) {
    auto start = Clock::now();
    sqlite3_step(count);
    counted = std::min(counted, msSince(start));
    sqlite3_reset(count);
  }
  sqlite3_finalize(count);
  std::printf(
      "Look's place: median %.3f ms, slowest %.3f ms per movie  vs one count over Look's "
      "index %.2f ms\n",
      places[places.size() / 2], places.back(), counted);
  std::printf("database: %.1f bytes per movie before, %.1f after\n",
              static_cast<double>(bytesBefore) / movies,
              static_cast<double>(fs::file_size(file)) / movies);
}

}  // namespace

int main(int argc, char** argv) {
  int largest = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  fs::path dir = fs::path(REELBASE_BINARY_DIR) / "bench-data";
  fs::create_directories(dir);
  for (int movies : {1'000, 100'000, 1'000'000}) {
    if (movies <= largest) runAt(dir, movies);
  }
}
