/*
 * Checks TermSearch against std::string_view::find as the reference. A TermSearch is built from
 * the term and a count of each byte value in the text. find(text, from) must return the same
 * position, or npos.
 */
#include "find/term_search.h"

#include <gtest/gtest.h>

#include <random>

namespace reelbase::find {
namespace {

// Bytes are indexed as unsigned, so values above 0x7F land in slots 128 to 255.
ByteCounts countsOf(std::string_view text) {
  ByteCounts counts{};
  for (char c : text) ++counts[static_cast<unsigned char>(c)];
  return counts;
}

TEST(TermSearch, FindsWhereTheTextsOwnFindDoesAtEveryPlaceOfALongText) {
  struct Case {
    std::string text;
    const char* term;
  };
  // Moving "xyz" through every start from 0 to 37 also checks partial prefixes ("axy") and a
  // single byte ("z").
  std::string block(40, 'a');  // terms at each place across the 16-byte blocks and at the end
  std::vector<Case> cases;
  for (std::size_t at = 0; at + 3 <= block.size(); ++at) {
    auto text = block;
    text.replace(at, 3, "xyz");
    cases.push_back({text, "xyz"});
    cases.push_back({text, "axy"});
    cases.push_back({text, "z"});
  }
  cases.push_back({"short", "longer than the text"});
  cases.push_back({"aaaa", "aaaaa"});
  cases.push_back({"abcabcabd", "abd"});
  cases.push_back({std::string(100, 'q'), "qq"});
  for (const auto& c : cases) {
    TermSearch search(c.term, countsOf(c.text));
    // Searching from the text's size must give npos.
    for (std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{17}, c.text.size()}) {
      EXPECT_EQ(search.find(c.text, from), std::string_view(c.text).find(c.term, from))
          << c.text << " / " << c.term << " from " << from;
    }
  }
}

TEST(TermSearch, AgreesWithTheTextsOwnFindOnRandomTexts) {
  // The seed is random per run and shown through SCOPED_TRACE, so a failing round can be replayed.
  auto seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Only four letters make repeats and partial matches frequent.
  std::uniform_int_distribution<int> letter('a', 'd');
  for (int round = 0; round < 200; ++round) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 200)(random), ' ');
    for (auto& c : text) c = static_cast<char>(letter(random));
    std::string term(std::uniform_int_distribution<std::size_t>(1, 5)(random), ' ');
    for (auto& c : term) c = static_cast<char>(letter(random));
    TermSearch search(term, countsOf(text));
    std::size_t at = 0;
    while (true) {
      auto expected = std::string_view(text).find(term, at);
      ASSERT_EQ(search.find(text, at), expected) << text << " / " << term << " from " << at;
      if (expected == std::string_view::npos) break;
      // Restarting one past each hit also finds overlapping matches, as with "aa" in "aaa".
      at = expected + 1;
    }
  }
}

}  // namespace
}  // namespace reelbase::find
