/*
 * Chooses the term's two rarest bytes from the text's byte counts at construction, then scans with
 * SSE2 for places where both sit, compares the whole term only there, and finishes byte by byte.
 */
#include "find/term_search.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reelbase::find {

TermSearch::TermSearch(std::string_view term, const ByteCounts& counts) : term_(term) {
  auto countAt = [&](std::size_t i) { return counts[static_cast<unsigned char>(term_[i])]; };
  for (std::size_t i = 1; i < term_.size(); ++i) {
    if (countAt(i) < countAt(first_)) first_ = i;
  }
  // A one-byte term leaves both at 0. Example: term xax with counts x=5, a=100 gives first_ 0;
  // second_ starts at 1 and moves to 2.
  second_ = first_ == 0 && term_.size() > 1 ? 1 : 0;
  for (std::size_t i = 0; i < term_.size(); ++i) {
    if (i != first_ && countAt(i) < countAt(second_)) second_ = i;
  }
}

std::size_t TermSearch::find(std::string_view text, std::size_t from) const {
  const auto length = term_.size();
  if (from > text.size() || text.size() - from < length) return std::string_view::npos;
  const char* data = text.data();
  const std::size_t last = text.size() - length;  // the last place the term can start
  std::size_t at = from;
#if defined(__SSE2__)
  const std::size_t far = first_ > second_ ? first_ : second_;
  const __m128i one = _mm_set1_epi8(term_[first_]);
  const __m128i two = _mm_set1_epi8(term_[second_]);
  // Blocks of 16 starting places, while both looked-at bytes of all 16 lie inside the text.
  while (at + 16 + far <= text.size() && at + 15 <= last) {
    auto a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + first_));
    auto b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + second_));
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, one), _mm_cmpeq_epi8(b, two))));
    while (mask != 0) {
      // Bits are taken lowest first, so the earliest match in the block is the one returned.
      auto bit = static_cast<std::size_t>(__builtin_ctz(mask));
      if (std::memcmp(data + at + bit, term_.data(), length) == 0) return at + bit;
      mask &= mask - 1;
    }
    at += 16;
  }
#endif
  // Covers the tail and texts too short for a block, testing only the rarest byte before
  // comparing.
  for (; at <= last; ++at) {
    if (data[at + first_] == term_[first_] && std::memcmp(data + at, term_.data(), length) == 0) {
      return at;
    }
  }
  return std::string_view::npos;
}

}  // namespace reelbase::find
