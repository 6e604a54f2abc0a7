#pragma once

#include <cstdint>
#include <vector>

#include "model/movie_fields.h"
#include "model/movie_row.h"

// Which movies have been seen, kept compactly: 64 bits of hash for each movie's eleven values
// in an open-addressing set (about 16 bytes a movie), so that a file of a million rows is
// checked against the catalogue and itself without holding the movies.
namespace reelbase::importer {

// The hash of a movie's eleven values as the store keeps them: from a stored row, or from the
// normalised texts that would make that row (both give the same key).
std::uint64_t movieKey(const catalogue::MovieRow& row);
std::uint64_t movieKey(const catalogue::MovieTexts& texts);

class KeySet {
 public:
  // Adds the key; false when it was there already.
  bool insert(std::uint64_t key);
  bool contains(std::uint64_t key) const;

 private:
  void grow();

  std::vector<std::uint64_t> slots_;  // 0 is an empty slot; a key of 0 is kept as 1
  std::size_t used_ = 0;
};

}  // namespace reelbase::importer
