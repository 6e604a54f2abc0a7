#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "find/term_search.h"

// The folded texts of every movie, in result order, in one block of memory: what a search
// passes over once the copy is built.
namespace reelbase::find {

class FoldedCopy {
 public:
  void reserve(std::size_t movies, std::size_t textBytes);
  // Appends a movie after the last one (a build appends in result order).
  void append(std::int64_t rowid, std::string_view foldedText);
  // Puts a movie in at position `at`, or takes the one at `at` out.
  void insert(std::size_t at, std::int64_t rowid, std::string_view foldedText);
  void erase(std::size_t at);

  std::size_t size() const { return rowids_.size(); }
  std::int64_t rowidAt(std::size_t at) const { return rowids_[at]; }
  std::optional<std::size_t> find(std::int64_t rowid) const;

  // The movies in [from, to) whose text holds the folded `term`: their rowids, appended to
  // `found` in order (the empty term: every movie).
  void search(std::string_view term, std::size_t from, std::size_t to,
              std::vector<std::int64_t>& found) const;

  // How often each byte occurs in the copy's text.
  const ByteCounts& byteCounts() const { return counts_; }

  // The bytes the copy holds.
  std::size_t bytes() const;

 private:
  std::string text_;                      // each movie's text, one after the other
  std::vector<std::uint32_t> starts_{0};  // where each movie's text starts, and the end
  std::vector<std::int64_t> rowids_;
  ByteCounts counts_{};
};

// A movie's text in the copy: its folded title, actors and type, each after a unit separator
// (which folded text never holds), so that no term matches across two fields or two movies.
void appendMovieText(std::string& out, std::string_view title, std::string_view actor1,
                     std::string_view actor2, std::string_view type);

}  // namespace reelbase::find
