#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "find/movie_columns.h"
#include "platform/store/table_store.h"

// Finding movies by part of their title, actors or type, without a screen.
//
// Use (the find window):
//   find::Finder finder(ctx.database);            // one per program run, kept across commands
//   finder.search(typedText);                     // on every key; abandons the search before
//   while (!finder.complete() && !keyWaiting) finder.step(std::chrono::milliseconds(10));
//   finder.count();                               // matches found so far (all once complete)
//   finder.lines(top, rows);                      // the result lines of a screenful
//   finder.lookPlace(rowid);                      // 1-based place in Look's order
// After Add, Edit or Delete of a movie call `noteChanged(rowid)`; after a bulk change (import,
// restore) call `invalidate()`.
//
// Matching: the folded term (see fold.h) anywhere in the folded title, first actor, second actor
// or type; taken literally (% _ ' \ are ordinary characters); the empty term matches every
// movie. Results are sorted by title, then type, then year, then rowid.
namespace reelbase::find {

// One result line: the movie's rowid and the values the line shows (as stored: text without
// trailing blanks).
struct FoundMovie {
  std::int64_t rowid = 0;
  std::string title;
  std::string type;
  std::string year;
  std::string mpaaRating;
  std::string actor1;
  std::string actor2;

  bool operator==(const FoundMovie&) const = default;
};

class Finder {
 public:
  // `database` is the program's catalogue; the finder reads the file through read-only
  // connections of its own, so it lives across commands (the program closes its tables after
  // each). The database must outlive the finder.
  // Without `withCopy` every search reads the file (the baseline the copy is measured against).
  explicit Finder(store::Database& database, MovieColumns columns = {}, bool withCopy = true);
  ~Finder();
  Finder(const Finder&) = delete;
  Finder& operator=(const Finder&) = delete;

  // Starts a search for `term`; the search before it, finished or not, is dropped. Does no
  // work on the file itself: `step` does.
  void search(std::string_view term);
  // Works on the search for about `budget` (at least one small slice) and returns complete().
  bool step(std::chrono::microseconds budget);
  // Steps until complete (tests, the command line).
  void finish();
  bool complete() const;

  // The number of matches found so far; once complete, all of them.
  std::int64_t count() const;
  // Up to `rows` result lines from `first` (0-based), among the matches found so far.
  std::vector<FoundMovie> lines(std::int64_t first, std::int64_t rows);
  // Where the movie stands among the matches found so far.
  std::optional<std::int64_t> indexOf(std::int64_t rowid) const;

  // The movie's place in Look's order, from 1, counted over Look's index; nothing when the
  // movie is gone.
  std::optional<std::int64_t> lookPlace(std::int64_t rowid);

  // The program has added, changed or deleted the movie `rowid`.
  void noteChanged(std::int64_t rowid);
  // The program has changed many movies (or replaced the file): the folded copy is rebuilt.
  void invalidate();

  // The folded copy of the catalogue that searches after the first run on: `prepare` starts its
  // build on a thread of its own (the first search does too); `ready` says it is in use.
  void prepare();
  bool ready() const;
  // Builds the copy if need be and waits for it (benchmarks, tests); returns ready().
  bool awaitCopy();
  // How many builds of the copy have been started.
  std::uint64_t builds() const;
  // Bytes held by the folded copy (0 while there is none).
  std::size_t copyBytes() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace reelbase::find
