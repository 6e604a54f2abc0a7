#pragma once

#include <cstddef>
#include <string>

#include "stats/figures.h"

namespace reelbase::stats {

// The best `size` of a stream of counts: most movies first, equal counts by name. It holds
// `size` rows at most, however many are offered.
class TopList {
 public:
  explicit TopList(std::size_t size) : size_(size) {}

  void offer(std::string label, std::int64_t movies);
  Counts take() { return std::move(rows_); }

 private:
  std::size_t size_;
  Counts rows_;  // kept in order
};

}  // namespace reelbase::stats
