// What bringing capitals up to date costs a start, on the generated catalogue of 100,000 and
// 1,000,000 movies (all in capitals already, so no movie is written): the first start after
// the change, which reads title, type and rating of every movie and notes the file's version,
// and every later start, which reads the version alone; beside a plain read of every movie.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/generated_catalogue.h"
#include "model/capitals_update.h"
#include "model/schema.h"
#include "platform/store/file_version.h"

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
    // The completion as it was before capitals were checked: the tables opened, the indexes
    // looked for.
    double before = bestOf([&] {
      store::Database database(file);
      catalogue::openMovies(database);
      catalogue::openTypes(database);
      for (const auto& index : catalogue::indexDefinitions()) database.hasIndex(index.name);
    });
    double first = bestOf([&] {
      store::setFileVersion(file, 0);
      store::Database database(file);
      catalogue::completeCatalogue(database);
    });
    double later = bestOf([&] {
      store::Database database(file);
      catalogue::completeCatalogue(database);
    });
    std::printf(
        "%8d movies: start's completion before %.3f s; now the first start's %.3f s, "
        "later starts' %.3f s; a plain read of every movie %.3f s\n",
        movies, before, first, later, read);
  }
  return 0;
}
