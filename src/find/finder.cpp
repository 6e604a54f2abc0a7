#include "find/finder.h"

#include <limits>

#include "find/fold.h"
#include "find/movie_match.h"
#include "platform/store/reader.h"

namespace reelbase::find {

namespace {

using Clock = std::chrono::steady_clock;

// Positions of the values in the result spec's columns.
enum LineColumn { TitleAt, TypeAt, YearAt, MpaaAt, Actor1At, Actor2At };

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

}  // namespace

struct Finder::State {
  State(store::Database& database, MovieColumns columns)
      : database(database), columns(std::move(columns)), spec(lineSpec(this->columns)) {}

  store::Reader& reader() {
    if (!ownReader) ownReader = std::make_unique<store::Reader>(database.file());
    return *ownReader;
  }

  // One slice of a search through the file, in result order, from where the last one ended.
  bool scanSlice(Clock::time_point until) {
    std::uint32_t rows = 0;
    bool ranOut = reader().read(spec, resumeAt, [&](std::int64_t rowid, const auto& values) {
      if (matcher.matches({values[TitleAt], values[Actor1At], values[Actor2At], values[TypeAt]})) {
        matches.push_back(rowid);
      }
      resumeAt = store::Reader::After{
          {std::string(values[TitleAt]), std::string(values[TypeAt]), std::string(values[YearAt])},
          rowid};
      return ++rows % 64 != 0 || Clock::now() < until;
    });
    return ranOut;
  }

  store::Database& database;
  MovieColumns columns;
  store::ReadSpec spec;
  std::unique_ptr<store::Reader> ownReader;  // the main thread's

  MovieMatch matcher{""};
  bool complete = true;
  std::vector<std::int64_t> matches;  // rowids, in result order
  std::optional<store::Reader::After> resumeAt;
};

Finder::Finder(store::Database& database, MovieColumns columns)
    : state_(std::make_unique<State>(database, std::move(columns))) {}

Finder::~Finder() = default;

void Finder::search(std::string_view term) {
  auto& s = *state_;
  s.matcher = MovieMatch(term);
  s.matches.clear();
  s.complete = false;
  // Before every row: the smallest key there is.
  s.resumeAt = store::Reader::After{{"", "", ""}, std::numeric_limits<std::int64_t>::min()};
}

bool Finder::step(std::chrono::microseconds budget) {
  auto& s = *state_;
  if (s.complete) return true;
  if (s.scanSlice(Clock::now() + budget)) s.complete = true;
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
  for (std::size_t i = 0; i < matches.size(); ++i) {
    if (matches[i] == rowid) return static_cast<std::int64_t>(i);
  }
  return std::nullopt;
}

std::optional<std::int64_t> Finder::lookPlace(std::int64_t rowid) {
  auto& s = *state_;
  auto before =
      s.reader().rowsBefore(s.columns.table, s.columns.lookIndex, s.columns.lookKeys, rowid);
  if (!before) return std::nullopt;
  return *before + 1;
}

void Finder::noteChanged(std::int64_t) {}

void Finder::invalidate() {}

void Finder::prepare() {}

bool Finder::ready() const {
  return false;
}

std::size_t Finder::copyBytes() const {
  return 0;
}

}  // namespace reelbase::find
