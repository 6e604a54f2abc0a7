// What the loans cost at 1,000,000 movies with 10,000 open loans, each figure beside the same
// work without loans (goal: within 1.2 times):
//   Look's step        a step through Movies in Look's order and the movie's count, with and
//                      without the loan line's query for the movie shown
//   the find's result  a whole search (folded copy built), with and without reading which
//                      movies are out for the mark
//   loans window       its first screen (the open loans read, folded for typing, listed)
//                      beside the find window's first screen of a common term
// Usage: loans_bench [movies] [loans]  (default 1000000 10000)
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/generated_catalogue.h"
#include "bench/raw_sqlite.h"
#include "catalogue/schema.h"
#include "find/finder.h"
#include "find/fold.h"
#include "loans/loans.h"
#include "platform/store/loan_book.h"
#include "platform/store/table_store.h"

namespace {

using namespace reelbase;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int ScreenRows = 20;
constexpr int Steps = 2000;
constexpr int Runs = 7;
constexpr platform::Date Today{2026, 12, 13};

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The best of `Runs` runs of each, alternating the two so both see the same load.
std::pair<double, double> bestOfBoth(const std::function<void()>& without,
                                     const std::function<void()>& with) {
  double bestWithout = 1e12, bestWith = 1e12;
  for (int run = 0; run < Runs; ++run) {
    auto start = Clock::now();
    without();
    bestWithout = std::min(bestWithout, msSince(start));
    start = Clock::now();
    with();
    bestWith = std::min(bestWith, msSince(start));
  }
  return {bestWithout, bestWith};
}

void report(const char* what, double without, double with,
            const char* baseline = "without loans") {
  std::printf("%-30s %10.3f ms  %s %10.3f ms  ratio %5.2f (goal <= 1.2)\n", what, with,
              baseline, without, with / without);
}

// Lends `loans` movies drawn at random, a third of them overdue, in one transaction.
void lendMovies(const fs::path& file, int movies, int loans) {
  {
    store::Database database(file);
    store::LoanBook(database).complete();
  }
  bench::Sqlite db(file);
  db.exec("BEGIN");
  db.exec("DELETE FROM Loans");
  auto insert = db.prepare(
      "INSERT INTO Loans (MOVIEID, BORROWER, LENTON, DUE, RETURNED, NOTE) "
      "VALUES (?1, ?2, ?3, ?4, '', ?5)");
  std::mt19937 random(11);
  std::unordered_set<std::int64_t> lent;
  while (static_cast<int>(lent.size()) < loans) {
    auto movie = std::uniform_int_distribution<std::int64_t>(1, movies)(random);
    if (!lent.insert(movie).second) continue;
    int day = std::uniform_int_distribution<int>(1, 28)(random);
    char lentOn[32], due[32];
    std::snprintf(lentOn, sizeof lentOn, "2026-11-%02d", day);
    std::snprintf(due, sizeof due, "2026-12-%02d", std::min(28, day + 6));
    sqlite3_bind_int64(insert, 1, movie);
    sqlite3_bind_text(insert, 2, bench::pick(bench::Names, random), -1, nullptr);
    sqlite3_bind_text(insert, 3, lentOn, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, due, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 5, lent.size() % 5 ? "" : "Back before the holidays", -1, nullptr);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.db));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  db.exec("COMMIT");
}

// Look's step as the store does it: the next movie in Look's order, its values and the count
// of movies, and with loans the loan line's query for the movie shown.
void lookSteps(store::Database& database, bool withLoans) {
  auto& movies = catalogue::openMovies(database);
  catalogue::useIndex(movies, catalogue::ShowIndex);
  movies.moveFirst();
  std::int64_t out = 0;
  for (int step = 0; step < Steps; ++step) {
    movies.moveNext();
    if (movies.atEnd()) movies.moveFirst();
    volatile auto values = movies.retrieve().size();
    volatile auto count = movies.rowCount();
    (void)values;
    (void)count;
    if (withLoans && loans::loanOf(database, movies.rowid())) ++out;
  }
  if (withLoans && out == 0) std::printf("(no movie out among the steps)\n");
  database.closeAll();
}

std::int64_t wholeSearch(find::Finder& finder, const std::string& term) {
  finder.search(term);
  while (!finder.step(std::chrono::milliseconds(10))) {
  }
  volatile auto lines = finder.lines(0, ScreenRows).size();
  (void)lines;
  return finder.count();
}

double findFirstScreen(store::Database& database, const std::string& term) {
  find::Finder finder(database, {}, false);
  auto start = Clock::now();
  finder.search(term);
  while (!finder.step(std::chrono::milliseconds(10)) && finder.count() < ScreenRows) {
  }
  volatile auto lines = finder.lines(0, ScreenRows).size();
  (void)lines;
  return msSince(start);
}

// The loans window's first screen: the open loans read, each folded for typing, the empty
// typed text narrowing them to all, the first screenful's texts made.
std::size_t loansFirstScreen(store::Database& database) {
  auto all = loans::openLoans(database, Today);
  database.closeAll();
  std::vector<std::string> searched;
  searched.reserve(all.size());
  for (const auto& line : all) {
    searched.push_back(find::folded(line.loan.borrower) + "\n" + find::folded(line.title));
  }
  std::vector<const loans::LoanLine*> shown;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (searched[i].find("") != std::string::npos) shown.push_back(&all[i]);
  }
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < shown.size() && i < ScreenRows; ++i) {
    bytes += shown[i]->title.size() + shown[i]->loan.borrower.size() + shown[i]->loan.due.size();
  }
  return bytes + shown.size();
}

}  // namespace

int main(int argc, char** argv) {
  int movieCount = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  int loanCount = argc > 2 ? std::atoi(argv[2]) : 10'000;
  auto dir = fs::path(REELBASE_BINARY_DIR) / "bench-data" / ("loans-" + std::to_string(movieCount));
  auto file = dir / "REELBASE.DB";
  if (!fs::exists(dir / "REELBASE.NAM")) {
    std::printf("generating %d movies in %s ...\n", movieCount, dir.c_str());
    std::fflush(stdout);
    bench::generate(dir, movieCount);
  }
  lendMovies(file, movieCount, loanCount);
  store::Database database(file);
  std::printf("%d movies, %lld open loans\n", movieCount,
              static_cast<long long>(loans::openLoans(database, Today).size()));
  database.closeAll();

  auto [stepWithout, stepWith] = bestOfBoth([&] { lookSteps(database, false); },
                                            [&] { lookSteps(database, true); });
  std::printf("Look's step, per step (%d steps):\n", Steps);
  report("  step with the loan line", stepWithout / Steps, stepWith / Steps);

  // The find window reads which movies are out when it opens (and after F7); each search then
  // marks the lines of its screenful from that set.
  auto readOut = [&] {
    auto out = store::LoanBook(database).moviesOut();
    database.closeAll();
    return std::unordered_set<std::int64_t>(out.begin(), out.end());
  };
  auto outSet = readOut();
  find::Finder finder(database);
  finder.awaitCopy();
  for (const std::string term : {"star", "zqxw"}) {
    std::int64_t found = 0;
    auto [without, with] = bestOfBoth([&] { found = wholeSearch(finder, term); },
                                      [&] {
                                        wholeSearch(finder, term);
                                        std::size_t marked = 0;
                                        for (const auto& line : finder.lines(0, ScreenRows)) {
                                          marked += outSet.contains(line.rowid);
                                        }
                                        volatile auto kept = marked;
                                        (void)kept;
                                      });
    std::printf("find's whole result, \"%s\" (%lld matches):\n", term.c_str(),
                static_cast<long long>(found));
    report("  with the lines marked", without, with);
  }
  auto [openWithout, openWith] = bestOfBoth([&] { findFirstScreen(database, "star"); },
                                            [&] {
                                              readOut();
                                              findFirstScreen(database, "star");
                                            });
  std::printf("find window's opening: the movies out read, then the first screen:\n");
  report("  with the movies out read", openWithout, openWith);

  auto [findScreen, loansScreen] = bestOfBoth([&] { findFirstScreen(database, "star"); },
                                              [&] { loansFirstScreen(database); });
  std::printf("loans window's first screen (%d loans read):\n", loanCount);
  report("  first screen", findScreen, loansScreen, "find's first screen");
}
