/*
 * Builds and caches the movie catalogue used by the benchmarks. catalogueDir looks for the name
 * file in a per-count directory and calls generate only when it is missing. generate lets the
 * store create the tables and indexes, then fills Movies and Types through a raw SQLite connection
 * in one transaction. All random choices come from one generator seeded with a fixed value, so a
 * given count always yields the same rows.
 */
#pragma once

// The benchmarks' generated catalogue: movies of 40 types with titles, actors and comments drawn
// from small word lists, inserted in a shuffled order, with the program's name file beside it.
// Each size is made once in the build directory and kept for later runs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/raw_sqlite.h"
#include "model/schema.h"
#include "platform/store/table_store.h"

namespace reelbase::bench {

namespace fs = std::filesystem;

// Each movie's type is TYPE followed by its number modulo this count, and each of those types gets
// a row in Types.
constexpr int TypeCount = 40;
constexpr const char* LibraryName = "BENCH FAMILY";

inline const char* const Words[] = {
    "LOVE",  "NIGHT", "RETURN", "CITY", "DEAD",   "LAST", "STAR", "KING",  "WAR",    "SECRET",
    "GIRL",  "HOUSE", "DARK",   "BLUE", "ROAD",   "GOLD", "FIRE", "RIVER", "SHADOW", "DREAM",
    "HEART", "STORM", "GHOST",  "WILD", "SILENT", "LONG", "MOON", "ANGEL"};
inline const char* const Names[] = {"John Stewart", "Mary Hepburn", "Cary Grant",   "Audrey Bogart",
                                    "Meryl Streep", "Tom Hanks",    "Ingrid Fonda", "Bette Davis"};
inline const char* const Ratings[] = {"G", "PG", "PG-13", "R", "NC-17"};
inline const char* const Remarks[] = {
    "Seen it twice, still great", "A classic of the genre",
    "Lent to a friend in the spring, returned with a scratched case", "Good soundtrack",
    "The director's cut is longer"};

// Draws an index from 0 to N-1 inclusive. Each call advances the shared generator, so the order of
// calls fixes which values a row gets.
template <typename T, std::size_t N>
const T& pick(const T (&items)[N], std::mt19937& random) {
  return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// The catalogue's tables and indexes as the store makes them, filled in one transaction in a
// shuffled order, with the program's name file beside it.
inline void generate(const fs::path& dir, int movies) {
  fs::create_directories(dir);
  // Removes any earlier file so that a run that stopped partway is not built upon.
  fs::remove(dir / "REELBASE.DB");
  {
    store::Database database(dir / "REELBASE.DB");
    catalogue::openMovies(database);
    catalogue::openTypes(database);
    catalogue::createIndexes(database);
  }
  // The store's handle is closed at the end of the block above, before this connection opens the
  // same file.
  Sqlite db(dir / "REELBASE.DB");
  db.exec("PRAGMA synchronous = OFF");
  db.exec("BEGIN");
  auto insert = db.prepare("INSERT INTO Movies VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)");
  std::vector<int> order(static_cast<std::size_t>(movies));
  for (int i = 0; i < movies; ++i) order[static_cast<std::size_t>(i)] = i;
  std::mt19937 random(7);
  std::shuffle(order.begin(), order.end(), random);
  for (int number : order) {
    // texts[0..3] fill columns 1 to 4 and texts[4..8] fill columns 7 to 11. For example, the first
    // actor, texts[4], goes to ?7.
    std::string texts[] = {
        "TYPE" + std::to_string(number % TypeCount),
        std::string(pick(Words, random)) + " " + pick(Words, random) + " " + std::to_string(number),
        pick(Ratings, random),
        std::to_string(std::uniform_int_distribution<int>(1930, 2024)(random)),
        pick(Names, random),
        pick(Names, random),
        number % 2 ? pick(Remarks, random) : "",
        number % 7 ? "" : pick(Remarks, random),
        ""};
    // Bound without a copy; each string in texts is still alive when sqlite3_step reads it.
    for (int i = 0; i < 4; ++i) sqlite3_bind_text(insert, i + 1, texts[i].c_str(), -1, nullptr);
    sqlite3_bind_int(insert, 5, std::uniform_int_distribution<int>(75, 200)(random));
    sqlite3_bind_int(insert, 6, number % 10);
    for (int i = 4; i < 9; ++i) sqlite3_bind_text(insert, i + 3, texts[i].c_str(), -1, nullptr);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.db));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  for (int i = 0; i < TypeCount; ++i) {
    db.exec("INSERT INTO Types VALUES ('TYPE" + std::to_string(i) + "')");
  }
  db.exec("COMMIT");
  // Written after COMMIT. Because catalogueDir tests for this file, an interrupted generation is
  // redone.
  std::ofstream(dir / "REELBASE.NAM", std::ios::binary) << LibraryName << "\r\n";
}

inline fs::path catalogueDir(int movies) {
  // Each count has its own directory; 1000 movies, for example, go under bench-data/reports-1000.
  auto dir = fs::path(REELBASE_BINARY_DIR) / "bench-data" / ("reports-" + std::to_string(movies));
  if (!fs::exists(dir / "REELBASE.NAM")) {
    std::printf("generating %d movies in %s ...\n", movies, dir.c_str());
    std::fflush(stdout);
    generate(dir, movies);
  }
  return dir;
}

}  // namespace reelbase::bench
