// What bringing capitals up to date costs a start: the start's completion of the catalogue
// (indexes present, capitals up to date, so nothing is written) beside a plain read of every
// movie through the store, on the generated catalogue of 100,000 and 1,000,000 movies.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/generated_catalogue.h"
#include "model/capitals_update.h"
#include "model/schema.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace reelbase;

constexpr int Runs = 3;

double bestOf(const std::function<void()>& run) {
  double best = 1e9;
  for (int i = 0; i < Runs; ++i) {
    auto start = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  for (int movies : {100000, 1000000}) {
    auto file = bench::catalogueDir(movies) / "REELBASE.DB";
    double read = bestOf([&] {
      store::Database database(file);
      store::Table& table = catalogue::openMovies(database);
      catalogue::useIndex(table, catalogue::TitleIndex);
      std::int64_t count = 0;
      for (table.moveFirst(); !table.atEnd(); table.moveNext()) {
        count += catalogue::MovieRow::fromRow(table.retrieve()).time > 0;
      }
      if (count == 0) std::printf("no movies read\n");
    });
    double start = bestOf([&] {
      store::Database database(file);
      catalogue::completeCatalogue(database);
    });
    std::printf("%8d movies: start's completion %.3f s, a plain read of every movie %.3f s\n",
                movies, start, read);
  }
  return 0;
}
