// Speed and size of the table store on a catalogue of 1,000,000 movies, each figure beside a
// baseline: the same lookup written by hand as one prepared SQLite statement, the same step
// where every key is distinct, the same count on 1,000 movies, the same rows as CSV.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/raw_sqlite.h"
#include "model/schema.h"
#include "platform/store/table_store.h"

namespace {

using namespace reelbase;
namespace fs = std::filesystem;

// The first SharedTypeMovies movie numbers all get the one type SharedType; TypeCount counts that
// type together with the others, TYPE1 to TYPE299.
constexpr int MovieCount = 1'000'000;
constexpr int SharedTypeMovies = 100'000;
constexpr int TypeCount = 300;
constexpr const char* SharedType = "DRAMA";

using bench::Sqlite;

// Copies a column as text; a NULL column gives an empty string, and the length comes from
// sqlite3_column_bytes, read after sqlite3_column_text as SQLite requires for the length to match.
std::string text(sqlite3_stmt* stmt, int column) {
  auto value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return value ? std::string(value, sqlite3_column_bytes(stmt, column)) : std::string();
}

// ---- The generated catalogue ----

struct Movie {
  // The fields follow the order of the Movies table's 11 columns as the generator binds them and
  // the hand-written readers copy them out.
  std::string category, title, rating, year;
  int time = 0, personal = 0;
  std::string actor1, actor2, comments1, comments2, comments3;
};

const char* const words[] = {
    "LOVE",   "NIGHT",  "RETURN", "CITY",   "DEAD",   "LAST",   "STAR",   "KING",   "WAR",
    "SECRET", "GIRL",   "MAN",    "HOUSE",  "DARK",   "BLUE",   "ROAD",   "GOLD",   "FIRE",
    "RIVER",  "SHADOW", "DREAM",  "HEART",  "STORM",  "GHOST",  "WILD",   "SILENT", "LONG",
    "SUMMER", "WINTER", "ISLAND", "ESCAPE", "GARDEN", "STREET", "EMPIRE", "MOON",   "ANGEL"};
const char* const firstNames[] = {"John",  "Mary", "James",  "Grace", "Cary",  "Audrey", "Humphrey",
                                  "Meryl", "Tom",  "Ingrid", "Henry", "Bette", "Paul",   "Sophia"};
const char* const lastNames[] = {"Stewart", "Hepburn", "Grant",   "Bogart", "Streep", "Hanks",
                                 "Bergman", "Fonda",   "Davis",   "Newman", "Loren",  "Wayne",
                                 "Kelly",   "Peck",    "Astaire", "Garland"};
const char* const ratings[] = {"G", "PG", "PG-13", "R", "NC-17"};
const char* const remarks[] = {"Seen it twice, still great",
                               "A classic of the genre",
                               "Lent to a friend in the spring, returned with a scratched case",
                               "Good soundtrack",
                               "Watch again with the family",
                               "The director's cut is longer"};

// Draws a uniform index 0..N-1 from the shared generator, so every call advances it and the
// generated catalogue depends on the order of the calls.
template <typename T, std::size_t N>
const T& pick(const T (&items)[N], std::mt19937& random) {
  return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Number 0 gives SharedType; any other number n gives "TYPE" followed by n, e.g. 150 gives
// "TYPE150".
std::string typeName(int number) {
  return number == 0 ? SharedType : "TYPE" + std::to_string(number);
}

Movie makeMovie(int number, std::mt19937& random) {
  Movie movie;
  // The first movies share one type; the rest are spread over the other types.
  movie.category = typeName(number < SharedTypeMovies ? 0 : 1 + number % (TypeCount - 1));
  // The movie's number ends the title, so no two titles are equal; this is what makes TitleIndex
  // the index of distinct keys below.
  movie.title =
      std::string(pick(words, random)) + " " + pick(words, random) + " " + std::to_string(number);
  movie.rating = pick(ratings, random);
  movie.year = std::to_string(std::uniform_int_distribution<int>(1930, 2024)(random));
  movie.time = std::uniform_int_distribution<int>(75, 200)(random);
  movie.personal = std::uniform_int_distribution<int>(0, 9)(random);
  movie.actor1 = std::string(pick(firstNames, random)) + " " + pick(lastNames, random);
  movie.actor2 = std::string(pick(firstNames, random)) + " " + pick(lastNames, random);
  // One draw decides all three comments: below 50 fills the first, below 15 the second too, below
  // 3 the third too, so a third comment always comes with the other two.
  int chance = std::uniform_int_distribution<int>(0, 99)(random);
  if (chance < 50) movie.comments1 = pick(remarks, random);
  if (chance < 15) movie.comments2 = pick(remarks, random);
  if (chance < 3) movie.comments3 = pick(remarks, random);
  return movie;
}

// Builds the catalogue with the store's own tables and indexes, filled in one transaction in a
// shuffled order (as movies would be added over time).
void generate(const fs::path& file, int movies) {
  // The old file is removed so generation always starts from an empty catalogue.
  fs::remove(file);
  {
    // The store's own Database makes the tables and indexes and is closed at the end of this
    // block, before the raw connection below opens the same file.
    store::Database database(file);
    catalogue::openMovies(database);
    catalogue::openTypes(database);
    catalogue::createIndexes(database);
  }
  Sqlite db(file);
  // Disk syncs are skipped and all rows go into one transaction, which keeps the one-time build of
  // 1,000,000 rows short.
  db.exec("PRAGMA synchronous = OFF");
  db.exec("BEGIN");
  auto insert = db.prepare("INSERT INTO Movies VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)");
  std::vector<int> order(movies);
  for (int i = 0; i < movies; ++i) order[i] = i;
  // A fixed seed makes every generation produce the same shuffle and the same movie contents; the
  // generator is shared by the shuffle and makeMovie, so both depend on this order.
  std::mt19937 random(42);
  std::shuffle(order.begin(), order.end(), random);
  for (int number : order) {
    auto m = makeMovie(number, random);
    const std::string* texts[] = {&m.category, &m.title, &m.rating, &m.year};
    // The text is bound without copying (no destructor), which relies on `m` living until
    // sqlite3_step below has run.
    for (int i = 0; i < 4; ++i) sqlite3_bind_text(insert, i + 1, texts[i]->c_str(), -1, nullptr);
    sqlite3_bind_int(insert, 5, m.time);
    sqlite3_bind_int(insert, 6, m.personal);
    const std::string* more[] = {&m.actor1, &m.actor2, &m.comments1, &m.comments2, &m.comments3};
    for (int i = 0; i < 5; ++i) sqlite3_bind_text(insert, i + 7, more[i]->c_str(), -1, nullptr);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.db));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  auto type = db.prepare("INSERT INTO Types VALUES (?1)");
  // All 300 types are written unless the catalogue has fewer than 300 movies.
  for (int i = 0; i < TypeCount && i < movies; ++i) {
    auto name = typeName(i);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the name.
    sqlite3_bind_text(type, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(type);
    sqlite3_reset(type);
  }
  sqlite3_finalize(type);
  db.exec("COMMIT");
}

// Each size's catalogue is made once under the build directory, and a file of that name is reused
// as it is by later runs.
fs::path catalogueFile(int movies) {
  auto dir = fs::path(REELBASE_BINARY_DIR) / "bench-data";
  fs::create_directories(dir);
  auto file = dir / ("catalogue-" + std::to_string(movies) + ".db");
  if (!fs::exists(file)) {
    std::printf("generating %d movies in %s ...\n", movies, file.c_str());
    auto start = std::chrono::steady_clock::now();
    generate(file, movies);
    std::printf("  done in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return file;
}

// ---- Timing ----

// Nanoseconds per call of `figure` and of `baseline`: runs of `count` calls of each, taken in
// turn so that both see the same machine, and the median run of each.
std::pair<double, double> nanosPerCall(int count, const std::function<void()>& figure,
                                       const std::function<void()>& baseline) {
  // Average nanoseconds per call over `count` calls of one step.
  auto timed = [count](const std::function<void()>& step) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) step();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / count;
  };
  std::vector<double> figures, baselines;
  // Fifteen runs, alternating figure and baseline; after sorting, the median is runs[7], the
  // eighth of fifteen.
  for (int run = 0; run < 15; ++run) {
    figures.push_back(timed(figure));
    baselines.push_back(timed(baseline));
  }
  auto median = [](std::vector<double>& runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
  };
  return {median(figures), median(baselines)};
}

// The number of missed targets across every report; main turns it into the exit status.
int failures = 0;

void report(const char* what, double figure, const char* baselineName, double baseline,
            double target, const char* unit = "ns") {
  // A figure of 300 ns against a baseline of 200 ns gives a ratio of 1.5, which is met at target
  // 1.5 because the test is less than or equal.
  double ratio = figure / baseline;
  bool met = ratio <= target;
  failures += !met;
  std::printf("%-44s %10.1f %s   %-30s %10.1f %s   ratio %5.2f (target <= %.1f) %s\n", what, figure,
              unit, baselineName, baseline, unit, ratio, target, met ? "met" : "MISSED");
}

// ---- The figures ----

std::vector<std::string> sampleTitles(Sqlite& db, int count) {
  std::vector<std::string> titles;
  // Every 997th rowid spreads the sample over the table; at 1,000,000 rows about 1,003 match, cut
  // to `count` by LIMIT.
  auto query = db.prepare("SELECT MOVIETITLE FROM Movies WHERE rowid % 997 = 0 LIMIT " +
                          std::to_string(count));
  while (sqlite3_step(query) == SQLITE_ROW) titles.push_back(text(query, 0));
  sqlite3_finalize(query);
  return titles;
}

// What the program does for one "Next" of Look: move next, retrieve, count (wrapping at the end).
void benchLookStep(store::Database& database, Sqlite& raw) {
  auto& movies = database.table(catalogue::MoviesHandle);
  catalogue::useIndex(movies, catalogue::ShowIndex);
  // The steps start in the middle of the index, at the first movie of TYPE150.
  movies.seekGreaterOrEqual({std::string("TYPE150")});
  catalogue::MovieRow row;
  std::int64_t total = 0;
  // On reaching the end the store step moves back to the first row, and the count after each step
  // is part of the timed work; `total` keeps the counts from going unused.
  auto storeStep = [&] {
    movies.moveNext();
    if (movies.atEnd()) movies.moveFirst();
    row = catalogue::MovieRow::fromRow(movies.retrieve());
    total += movies.rowCount();
  };

  // By hand: one statement from the last row's key and rowid, its columns copied out.
  auto next = raw.prepare(
      "SELECT rowid, * FROM Movies WHERE (CATEGORY, MOVIETITLE, rowid) > (?1, ?2, ?3) "
      "ORDER BY CATEGORY, MOVIETITLE, rowid LIMIT 1");
  // Starting from TYPE150 with an empty title and rowid 0 lands on the first TYPE150 row, as the
  // store's seek does.
  std::string category = "TYPE150", title;
  std::int64_t rowid = 0;
  Movie movie;
  auto handStep = [&] {
    sqlite3_bind_text(next, 1, category.data(), static_cast<int>(category.size()), nullptr);
    sqlite3_bind_text(next, 2, title.data(), static_cast<int>(title.size()), nullptr);
    sqlite3_bind_int64(next, 3, rowid);
    if (sqlite3_step(next) == SQLITE_ROW) {
      rowid = sqlite3_column_int64(next, 0);
      movie.category = text(next, 1);
      movie.title = text(next, 2);
      movie.rating = text(next, 3);
      movie.year = text(next, 4);
      movie.time = sqlite3_column_int(next, 5);
      movie.personal = sqlite3_column_int(next, 6);
      movie.actor1 = text(next, 7);
      movie.actor2 = text(next, 8);
      movie.comments1 = text(next, 9);
      movie.comments2 = text(next, 10);
      movie.comments3 = text(next, 11);
      category = movie.category;
      title = movie.title;
    } else {
      // No row past the end: the key is cleared so the next call begins again from the start of
      // the ordering, as the store step wraps.
      category.clear();
      title.clear();
      rowid = 0;
    }
    sqlite3_reset(next);
  };
  auto [store, baseline] = nanosPerCall(20000, storeStep, handStep);
  sqlite3_finalize(next);
  // Target 1.5: the store's step may take up to one and a half times the hand-written one.
  report("Look \"Next\" on ShowIndex (next, retrieve, count)", store, "hand-written next row",
         baseline, 1.5);
  if (total == 0) std::printf("(no rows)\n");
}

void benchSeekEqual(store::Database& database, Sqlite& raw) {
  auto titles = sampleTitles(raw, 1000);
  auto& movies = database.table(catalogue::MoviesHandle);
  catalogue::useIndex(movies, catalogue::TitleIndex);
  std::size_t i = 0, j = 0;
  int found = 0;
  auto storeSeek = [&] {
    // Both lambdas cycle through the same sampled titles with their own counters, so each side
    // looks up the same sequence.
    movies.seekEqual({titles[i++ % titles.size()]});
    found += !movies.atEnd();
  };

  auto seek = raw.prepare(
      "SELECT rowid, * FROM Movies WHERE MOVIETITLE = ?1 ORDER BY MOVIETITLE, rowid LIMIT 1");
  Movie movie;
  auto handSeek = [&] {
    const auto& title = titles[j++ % titles.size()];
    sqlite3_bind_text(seek, 1, title.data(), static_cast<int>(title.size()), nullptr);
    if (sqlite3_step(seek) == SQLITE_ROW) {
      movie.category = text(seek, 1);
      movie.title = text(seek, 2);
      movie.rating = text(seek, 3);
      movie.year = text(seek, 4);
      movie.time = sqlite3_column_int(seek, 5);
      movie.personal = sqlite3_column_int(seek, 6);
      movie.actor1 = text(seek, 7);
      movie.actor2 = text(seek, 8);
      movie.comments1 = text(seek, 9);
      movie.comments2 = text(seek, 10);
      movie.comments3 = text(seek, 11);
    }
    sqlite3_reset(seek);
  };
  auto [store, baseline] = nanosPerCall(20000, storeSeek, handSeek);
  sqlite3_finalize(seek);
  report("seekEqual on TitleIndex", store, "hand-written equal seek", baseline, 1.5);
  if (found == 0) std::printf("(nothing found)\n");
}

// The same table opened twice: once stepping inside the 100,000 movies of one type, once
// stepping over titles that are all distinct. Steps as Look takes them (each followed by the
// count, so each is a query of its own), then steps that follow each other (reading on).
void benchSharedKeyStep(store::Database& database) {
  const struct {
    const char* figure;
    const char* baseline;
    bool counted;
  } kinds[] = {
      {"Look \"Next\" on CategoryIndex inside DRAMA", "the same on distinct titles", true},
      {"reading on, CategoryIndex inside DRAMA", "reading on, distinct titles", false},
  };
  for (const auto& kind : kinds) {
    // Each kind begins from a fresh seek to DRAMA.
    auto& shared = catalogue::openMovies(database);
    catalogue::useIndex(shared, catalogue::CategoryIndex);
    shared.seekEqual({std::string(SharedType)});
    // Starting 25,000 movies in, then 15 runs of 3,000 steps, reaches 70,000 of the 100,000 DRAMA
    // movies, so every timed step stays inside the shared type; the check after the report
    // confirms this.
    for (int i = 0; i < SharedTypeMovies / 4; ++i) shared.moveNext();
    // A second opening of the same table under the number 3, positioned on its own index
    // independently of `shared`.
    auto& distinct = database.open(3, catalogue::MoviesTable, catalogue::movieDefinition());
    catalogue::useIndex(distinct, catalogue::TitleIndex);
    // The distinct side starts at the first title not below "M", in the middle of the word-ordered
    // titles.
    distinct.seekGreaterOrEqual({std::string("M")});
    std::int64_t total = 0;
    auto step = [&](store::Table& table) {
      table.moveNext();
      if (kind.counted) total += table.rowCount();
    };
    auto [sharedTime, distinctTime] = nanosPerCall(
        3000, [&] { step(shared); }, [&] { step(distinct); });
    report(kind.figure, sharedTime, kind.baseline, distinctTime, 2.0);
    auto row = catalogue::MovieRow::fromRow(shared.retrieve());
    // rfind at position 0 tests that the category begins with SharedType.
    if (row.category.rfind(SharedType, 0) != 0) {
      std::printf("  (left the shared type: %s)\n", row.category.c_str());
      ++failures;
    }
  }
}

// A list reads the whole table in index order: "Next" and retrieve, one after the other, against
// one hand-written statement running over the same index with its columns copied out.
void benchReadingOn(store::Database& database, Sqlite& raw) {
  auto& movies = catalogue::openMovies(database);
  catalogue::useIndex(movies, catalogue::ShowIndex);
  catalogue::MovieRow row;
  auto storeStep = [&] {
    movies.moveNext();
    if (movies.atEnd()) movies.moveFirst();
    row = catalogue::MovieRow::fromRow(movies.retrieve());
  };
  auto rows = raw.prepare(
      "SELECT rowid, * FROM Movies INDEXED BY ShowIndex ORDER BY CATEGORY, MOVIETITLE, rowid");
  Movie movie;
  auto handStep = [&] {
    // At the end of the rows the statement is reset and stepped again, wrapping as the store step
    // does.
    if (sqlite3_step(rows) != SQLITE_ROW) {
      sqlite3_reset(rows);
      sqlite3_step(rows);
    }
    movie.category = text(rows, 1);
    movie.title = text(rows, 2);
    movie.rating = text(rows, 3);
    movie.year = text(rows, 4);
    movie.time = sqlite3_column_int(rows, 5);
    movie.personal = sqlite3_column_int(rows, 6);
    movie.actor1 = text(rows, 7);
    movie.actor2 = text(rows, 8);
    movie.comments1 = text(rows, 9);
    movie.comments2 = text(rows, 10);
    movie.comments3 = text(rows, 11);
  };
  auto [store, baseline] = nanosPerCall(20000, storeStep, handStep);
  sqlite3_finalize(rows);
  movies.rowCount();  // ends the read
  report("reading on: next and retrieve on ShowIndex", store, "one running statement", baseline,
         1.5);
}

// Target 2.0 compares counts on 1,000,000 and on 1,000 movies, so the count at the larger size may
// take at most twice as long.
void benchRowCount(store::Database& large) {
  // The 1,000-movie catalogue is generated on first use, like the large one.
  store::Database small(catalogueFile(1000));
  auto& few = catalogue::openMovies(small);
  auto& many = large.table(catalogue::MoviesHandle);
  std::int64_t sum = 0;
  auto [largeTime, smallTime] = nanosPerCall(
      100000, [&] { sum += many.rowCount(); }, [&] { sum += few.rowCount(); });
  report("rowCount at 1,000,000 movies", largeTime, "rowCount at 1,000 movies", smallTime, 2.0);
  std::printf("  (counts %lld and %lld)\n", static_cast<long long>(many.rowCount()),
              static_cast<long long>(few.rowCount()));
}

// A field is quoted only if it holds a comma, a quote or a newline, and its quotes are doubled: He
// said "hi" becomes "He said ""hi""" in quotes.
std::string csvField(const std::string& value) {
  if (value.find_first_of(",\"\n") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

void benchSize(const fs::path& file, Sqlite& raw) {
  auto all = raw.prepare("SELECT * FROM Movies");
  std::uintmax_t csv = 0;
  std::int64_t rows = 0;
  while (sqlite3_step(all) == SQLITE_ROW) {
    std::string line;
    // The 11 table columns, without rowid.
    for (int column = 0; column < 11; ++column) {
      if (column > 0) line += ',';
      line += csvField(text(all, column));
    }
    // One more byte for each line's newline.
    csv += line.size() + 1;
    ++rows;
  }
  sqlite3_finalize(all);
  // The whole file's size, indexes included, divided by the number of rows read.
  double dbBytes = static_cast<double>(fs::file_size(file)) / static_cast<double>(rows);
  double csvBytes = static_cast<double>(csv) / static_cast<double>(rows);
  report("database bytes per movie", dbBytes, "CSV bytes per movie", csvBytes, 2.5, "B ");
}

}  // namespace

int main() {
  try {
    auto file = catalogueFile(MovieCount);
    store::Database database(file);
    // Opening the tables is timed apart from the other figures, and the first count after it is
    // timed apart as well.
    auto start = std::chrono::steady_clock::now();
    auto& movies = catalogue::openMovies(database);
    catalogue::openTypes(database);
    auto opened = std::chrono::steady_clock::now();
    auto rows = movies.rowCount();
    auto counted = std::chrono::steady_clock::now();
    std::printf("%lld movies; first open (full check) %.0f ms, first count %.1f ms\n\n",
                static_cast<long long>(rows),
                std::chrono::duration<double, std::milli>(opened - start).count(),
                std::chrono::duration<double, std::milli>(counted - opened).count());

    // A second, raw SQLite connection on the same file runs the hand-written baselines beside the
    // store.
    Sqlite raw(file);
    // The Look step, the seek and the row count reach the movies through MoviesHandle, so they
    // depend on openMovies having run above.
    benchLookStep(database, raw);
    benchSeekEqual(database, raw);
    benchSharedKeyStep(database);
    benchReadingOn(database, raw);
    benchRowCount(database);
    benchSize(file, raw);
    std::printf("\n%s\n", failures == 0 ? "all targets met" : "some targets MISSED");
    // Exit status 0 when all targets are met, 1 when any is missed, 2 on an exception.
    return failures == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "store_bench: %s\n", error.what());
    return 2;
  }
}
