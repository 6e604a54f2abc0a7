#include "find/finder.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

#include "find/copy_build.h"
#include "find/folded_copy.h"
#include "find/movie_match.h"
#include "platform/store/reader.h"

namespace reelbase::find {

namespace {

using Clock = std::chrono::steady_clock;

// Positions of the values in the result spec's columns.
enum LineColumn { TitleAt, TypeAt, YearAt, MpaaAt, Actor1At, Actor2At };

// Movies an in-memory slice passes over between two looks at the clock.
constexpr std::size_t MoviesPerSlice = 1 << 16;

store::ReadSpec lineSpec(const MovieColumns& columns) {
  return {columns.table,
          {columns.title, columns.type, columns.year, columns.mpaaRating, columns.actor1,
           columns.actor2},
          {columns.title, columns.type, columns.year}};
}

FoundMovie foundMovie(std::int64_t rowid, const std::vector<std::string>& values) {
  return {rowid,          values[TitleAt],  values[TypeAt],  values[YearAt],
          values[MpaaAt], values[Actor1At], values[Actor2At]};
}

// The file as this program last knew it: its change counter and this program's commits then.
// When both have grown alike since, every change to the file was this program's own.
struct Stamp {
  std::uint32_t fileChanges = 0;
  std::uint64_t commits = 0;
};

// The build of a folded copy on a thread of its own.
struct Build {
  Stamp start;
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};
  std::unique_ptr<FoldedCopy> result;  // when done: the copy, or nothing (stopped or failed)
  std::thread thread;
  std::vector<std::int64_t> noted;  // movies the program changed meanwhile

  ~Build() {
    stop = true;
    if (thread.joinable()) thread.join();
  }
};

}  // namespace

struct Finder::State {
  State(store::Database& database, MovieColumns columns, bool withCopy)
      : database(database),
        columns(std::move(columns)),
        spec(lineSpec(this->columns)),
        withCopy(withCopy) {}

  store::Reader& reader() {
    if (!ownReader) ownReader = std::make_unique<store::Reader>(database.file());
    return *ownReader;
  }

  Stamp stampNow() const { return {store::fileChangeCounter(database.file()), database.commits()}; }

  bool onlyOwnChangesSince(const Stamp& then) const {
    auto now = stampNow();
    return static_cast<std::uint32_t>(now.fileChanges - then.fileChanges) ==
           static_cast<std::uint32_t>(now.commits - then.commits);
  }

  void startBuild() {
    if (!withCopy) return;
    ++builds;
    build = std::make_unique<Build>();
    build->start = stampNow();
    auto* running = build.get();
    running->thread = std::thread([running, file = database.file(), columns = columns] {
      try {
        running->result = buildCopy(file, columns, running->stop);
      } catch (...) {
        // The copy stays missing; searches go on reading the file.
      }
      running->done = true;
    });
  }

  // Takes the copy into use once its build is done, if nobody else changed the file meanwhile
  // (else the build starts again).
  void adoptBuild() {
    if (!build || !build->done) return;
    auto finished = std::move(build);
    if (finished->thread.joinable()) finished->thread.join();
    if (!finished->result) return;
    if (!onlyOwnChangesSince(finished->start)) return startBuild();
    copy = std::move(finished->result);
    for (auto rowid : finished->noted) updateCopy(rowid);
    synced = stampNow();
  }

  // Drops the copy (a search passing over it starts again on the file) and builds it anew.
  void rebuild() {
    if (searched) restartSearch(nullptr);
    build.reset();
    copy.reset();
    startBuild();
  }

  // The copy when it still holds the file as it is.
  FoldedCopy* currentCopy() {
    adoptBuild();
    if (copy && !onlyOwnChangesSince(synced)) rebuild();
    if (copy) synced = stampNow();
    return copy.get();
  }

  // The sort key of a movie in the file.
  std::optional<std::vector<std::string>> keyOf(std::int64_t rowid) {
    return reader().row({columns.table, {columns.title, columns.type, columns.year}, {}}, rowid);
  }

  // Puts the movie's copy in step with the file: out when deleted, in at its place in result
  // order (found by comparing keys read from the file) when added or changed.
  void updateCopy(std::int64_t rowid) {
    if (auto at = copy->find(rowid)) copy->erase(*at);
    auto values = reader().row(spec, rowid);
    if (!values) return;
    auto& v = *values;
    auto key = std::tie(v[TitleAt], v[TypeAt], v[YearAt], rowid);
    std::size_t low = 0, high = copy->size();
    while (low < high) {
      auto middle = low + (high - low) / 2;
      auto other = copy->rowidAt(middle);
      auto otherKey = keyOf(other);
      bool before =
          !otherKey || std::tie((*otherKey)[0], (*otherKey)[1], (*otherKey)[2], other) < key;
      if (before) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    std::string text;
    appendMovieText(text, v[TitleAt], v[Actor1At], v[Actor2At], v[TypeAt]);
    copy->insert(low, rowid, text);
  }

  // One slice of a search through the file. SQLite walks the title index and keeps only the
  // matching movies; those of one title come out in rowid order and are put in type and year
  // order here, once the next title shows that the title's movies are all there.
  bool fileSlice(Clock::time_point until) {
    bool ranOut = reader().readFiltered(
        titleOrder, filter, resumeAt, until, [&](std::int64_t rowid, const auto& values) {
          if (values[0] != group.title) {
            flushGroup();
            group.title.assign(values[0]);
          }
          group.movies.push_back({std::string(values[1]), std::string(values[2]), rowid});
          return true;
        });
    if (ranOut) flushGroup();
    return ranOut;
  }

  void flushGroup() {
    std::sort(group.movies.begin(), group.movies.end());
    for (const auto& movie : group.movies) matches.push_back(movie.rowid);
    group.movies.clear();
  }

  // One slice of a search through the copy.
  bool copySlice(Clock::time_point until) {
    do {
      auto to = std::min(nextMovie + MoviesPerSlice, searched->size());
      searched->search(matcher.term(), nextMovie, to, matches);
      nextMovie = to;
    } while (nextMovie < searched->size() && Clock::now() < until);
    return nextMovie == searched->size();
  }

  void restartSearch(FoldedCopy* over) {
    searched = over;
    matches.clear();
    complete = false;
    nextMovie = 0;
    group = {};
    // Before every row: the smallest key there is.
    resumeAt = store::Reader::After{{""}, std::numeric_limits<std::int64_t>::min()};
  }

  store::Database& database;
  MovieColumns columns;
  store::ReadSpec spec;
  bool withCopy;
  std::uint64_t builds = 0;
  std::unique_ptr<store::Reader> ownReader;  // the main thread's

  std::unique_ptr<FoldedCopy> copy;
  Stamp synced;  // when the copy was last known to hold the file as it is
  std::unique_ptr<Build> build;

  MovieMatch matcher{""};
  bool searching = false;  // a search was started
  bool complete = true;
  std::vector<std::int64_t> matches;  // rowids, in result order
  FoldedCopy* searched = nullptr;     // the copy the search passes over; none: the file
  std::size_t nextMovie = 0;
  store::Reader::After resumeAt;
  // The matching movies of the title a file search is at, not yet in `matches`.
  struct Grouped {
    std::string type, year;
    std::int64_t rowid;
    auto operator<=>(const Grouped&) const = default;
  };
  struct {
    std::string title;
    std::vector<Grouped> movies;
  } group;
  // The file search: titles in order (with the values that order a title's movies), and the
  // match done inside SQLite.
  store::ReadSpec titleOrder{
      columns.table, {columns.title, columns.type, columns.year}, {columns.title}};
  store::Reader::Filter filter{{columns.title, columns.actor1, columns.actor2, columns.type},
                               [this](const std::vector<std::string_view>& v) {
                                 return matcher.matches({v[0], v[1], v[2], v[3]});
                               }};
};

Finder::Finder(store::Database& database, MovieColumns columns, bool withCopy)
    : state_(std::make_unique<State>(database, std::move(columns), withCopy)) {}

Finder::~Finder() = default;

void Finder::search(std::string_view term) {
  auto& s = *state_;
  auto* copy = s.currentCopy();
  if (!copy && !s.build) s.startBuild();
  s.matcher = MovieMatch(term);
  s.searching = true;
  s.restartSearch(copy);
}

bool Finder::step(std::chrono::microseconds budget) {
  auto& s = *state_;
  if (s.complete) return true;
  // A search reading the file goes over to the copy as soon as the copy is there.
  if (!s.searched && s.build && s.build->done) {
    if (auto* copy = s.currentCopy()) s.restartSearch(copy);
  }
  auto until = Clock::now() + budget;
  s.complete = s.searched ? s.copySlice(until) : s.fileSlice(until);
  return s.complete;
}

void Finder::finish() {
  while (!step(std::chrono::milliseconds(100))) {
  }
}

bool Finder::complete() const {
  return state_->complete;
}

std::int64_t Finder::count() const {
  return static_cast<std::int64_t>(state_->matches.size());
}

std::vector<FoundMovie> Finder::lines(std::int64_t first, std::int64_t rows) {
  auto& s = *state_;
  std::vector<FoundMovie> found;
  auto end = std::min(first + rows, count());
  for (auto i = std::max<std::int64_t>(first, 0); i < end; ++i) {
    auto rowid = s.matches[static_cast<std::size_t>(i)];
    auto values = s.reader().row(s.spec, rowid);
    // A movie deleted by another program since the search shows as an empty line.
    found.push_back(values ? foundMovie(rowid, *values)
                           : FoundMovie{rowid, {}, {}, {}, {}, {}, {}});
  }
  return found;
}

std::optional<std::int64_t> Finder::indexOf(std::int64_t rowid) const {
  const auto& matches = state_->matches;
  auto found = std::find(matches.begin(), matches.end(), rowid);
  if (found == matches.end()) return std::nullopt;
  return found - matches.begin();
}

std::optional<std::int64_t> Finder::lookPlace(std::int64_t rowid) {
  auto& s = *state_;
  auto before =
      s.reader().rowsBefore(s.columns.table, s.columns.lookIndex, s.columns.lookKeys, rowid);
  if (!before) return std::nullopt;
  return *before + 1;
}

void Finder::noteChanged(std::int64_t rowid) {
  auto& s = *state_;
  s.adoptBuild();
  if (s.build) s.build->noted.push_back(rowid);
  if (s.copy) {
    if (s.onlyOwnChangesSince(s.synced)) {
      s.updateCopy(rowid);
      s.synced = s.stampNow();
    } else {
      s.rebuild();
    }
  }
  if (s.searching) s.restartSearch(s.currentCopy());
}

void Finder::invalidate() {
  auto& s = *state_;
  s.rebuild();
  if (s.searching) s.restartSearch(s.currentCopy());
}

void Finder::prepare() {
  auto& s = *state_;
  if (!s.copy && !s.build) s.startBuild();
}

bool Finder::ready() const {
  auto& s = *state_;
  return s.currentCopy() != nullptr;
}

bool Finder::awaitCopy() {
  auto& s = *state_;
  prepare();
  while (s.build) {
    if (s.build->thread.joinable()) s.build->thread.join();
    s.adoptBuild();
  }
  return ready();
}

std::uint64_t Finder::builds() const {
  return state_->builds;
}

std::size_t Finder::copyBytes() const {
  return state_->copy ? state_->copy->bytes() : 0;
}

}  // namespace reelbase::find
