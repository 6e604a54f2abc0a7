/*
 * Keeps the best `size_` counts in sorted order by binary insertion, dropping the last row
 * whenever an insert pushes the list past its limit.
 */
#include "stats/top_list.h"

#include <algorithm>

namespace reelbase::stats {

namespace {

bool before(const Count& a, const Count& b) {
  return a.movies != b.movies ? a.movies > b.movies : a.label < b.label;
}

}  // namespace

void TopList::offer(std::string label, std::int64_t movies) {
  if (size_ == 0 || movies <= 0) return;
  Count count{std::move(label), movies};
  // A full list rejects any count that would not sort before its current last row.
  if (rows_.size() == size_ && !before(count, rows_.back())) return;
  rows_.insert(std::upper_bound(rows_.begin(), rows_.end(), count, before), std::move(count));
  if (rows_.size() > size_) rows_.pop_back();
}

}  // namespace reelbase::stats
