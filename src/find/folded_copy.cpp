/*
 * Keeps the folded text of many movies end to end in one string, with a table of start offsets and
 * a parallel list of rowids, so a search scans one block of memory and maps each hit back to a
 * movie. starts_ holds one more entry than rowids_: movie i spans [starts_[i], starts_[i+1]).
 * append, insert and erase keep text, offsets, rowids and per-byte counts in step, and search
 * hands those counts to TermSearch so it can look for the term's rarest bytes.
 */
#include "find/folded_copy.h"

#include <algorithm>

#include "find/fold.h"

namespace reelbase::find {

namespace {
constexpr char Separator = '\x1f';

// Adds sign to each byte's count; with sign -1 the cast gives 2^64-1, so the unsigned addition
// wraps the count down by one.
void count(ByteCounts& counts, std::string_view text, int sign) {
  for (char c : text) counts[static_cast<unsigned char>(c)] += static_cast<std::uint64_t>(sign);
}
}  // namespace

void appendMovieText(std::string& out, std::string_view title, std::string_view actor1,
                     std::string_view actor2, std::string_view type) {
  for (auto field : {title, actor1, actor2, type}) {
    out += Separator;
    appendFolded(out, field);
  }
}

void FoldedCopy::reserve(std::size_t movies, std::size_t textBytes) {
  text_.reserve(textBytes);
  starts_.reserve(movies + 1);
  rowids_.reserve(movies);
}

void FoldedCopy::append(std::int64_t rowid, std::string_view foldedText) {
  text_ += foldedText;
  count(counts_, foldedText, 1);
  starts_.push_back(static_cast<std::uint32_t>(text_.size()));
  rowids_.push_back(rowid);
}

void FoldedCopy::insert(std::size_t at, std::int64_t rowid, std::string_view foldedText) {
  auto length = static_cast<std::uint32_t>(foldedText.size());
  text_.insert(starts_[at], foldedText);
  count(counts_, foldedText, 1);
  // The new movie ends at its start plus its length; every later start, now from at+2 on, moves
  // right by that length.
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(at) + 1, starts_[at] + length);
  for (auto i = at + 2; i < starts_.size(); ++i) starts_[i] += length;
  rowids_.insert(rowids_.begin() + static_cast<std::ptrdiff_t>(at), rowid);
}

void FoldedCopy::erase(std::size_t at) {
  auto length = starts_[at + 1] - starts_[at];
  count(counts_, std::string_view(text_).substr(starts_[at], length), -1);
  text_.erase(starts_[at], length);
  starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  for (auto i = at + 1; i < starts_.size(); ++i) starts_[i] -= length;
  rowids_.erase(rowids_.begin() + static_cast<std::ptrdiff_t>(at));
}

std::optional<std::size_t> FoldedCopy::find(std::int64_t rowid) const {
  auto found = std::find(rowids_.begin(), rowids_.end(), rowid);
  if (found == rowids_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - rowids_.begin());
}

void FoldedCopy::search(std::string_view term, std::size_t from, std::size_t to,
                        std::vector<std::int64_t>& found) const {
  if (from >= to) return;
  if (term.empty()) {
    found.insert(found.end(), rowids_.begin() + static_cast<std::ptrdiff_t>(from),
                 rowids_.begin() + static_cast<std::ptrdiff_t>(to));
    return;
  }
  // Cutting the view at starts_[to] keeps hits inside movies before to; after a hit the scan jumps
  // to the next movie's start, so each movie is reported once.
  std::string_view text(text_.data(), starts_[to]);
  TermSearch search(term, counts_);
  auto movie = from;
  std::size_t at = starts_[from];
  while (true) {
    at = search.find(text, at);
    if (at == std::string_view::npos) return;
    while (starts_[movie + 1] <= at) ++movie;
    found.push_back(rowids_[movie]);
    at = starts_[++movie];
  }
}

std::size_t FoldedCopy::bytes() const {
  return text_.capacity() + starts_.capacity() * sizeof(std::uint32_t) +
         rowids_.capacity() * sizeof(std::int64_t);
}

}  // namespace reelbase::find
