#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A fast search for one term in a long text: the two bytes of the term that are rarest in the
// text are looked for 16 positions at a time, and only where both sit is the whole term
// compared. Its speed hardly depends on the term.
namespace reelbase::find {

// How often each byte occurs in a text (kept by the text's owner).
using ByteCounts = std::array<std::uint64_t, 256>;

class TermSearch {
 public:
  // `term` must not be empty.
  TermSearch(std::string_view term, const ByteCounts& counts);

  // Where the term first occurs in `text` at or after `from`; npos when it does not.
  std::size_t find(std::string_view text, std::size_t from) const;

 private:
  std::string term_;
  std::size_t first_ = 0, second_ = 0;  // positions of the two rarest bytes in the term
};

}  // namespace reelbase::find
