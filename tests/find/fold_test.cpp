/*
 * Checks folded and MovieMatch. folded lowers case, strips marks, expands ligatures and fullwidth
 * forms, and turns tabs and newlines into spaces. MovieMatch looks for a folded term literally
 * inside one of a movie's title, first actor, second actor or type.
 */
#include "find/fold.h"

#include <gtest/gtest.h>

#include "find/movie_match.h"

namespace reelbase::find {
namespace {

TEST(Fold, IgnoresCaseAndAccentsOfEveryLetter) {
  struct Case {
    const char* text;
    const char* folded;
  };
  // One character can fold to two (ß to ss, ﬁ to fi). Greek and Cyrillic lose case and marks, each
  // tab or newline becomes one space, and %, _, quotes and backslash pass through unchanged.
  const Case cases[] = {
      {"AMéLIE", "amelie"},
      {"Amélie", "amelie"},
      {"AMÉLIE", "amelie"},
      {"Ångström ØRE", "angstrom øre"},  // Ø has no mark to strip, only its case
      {"ÇA ÑANDÚ", "ca nandu"},
      {"Straße", "strasse"},
      {"ΆΘΗΝΑ", "αθηνα"},
      {"ДЕТИ ЁЖИК", "дети ежик"},
      {"ﬁlm", "film"},
      {"Ｆｕｌｌ", "full"},
      {"tab\there\nnl", "tab here nl"},
      {"", ""},
      {"100% _x_ 'q' \\", "100% _x_ 'q' \\"},
  };
  for (const auto& c : cases) EXPECT_EQ(folded(c.text), c.folded) << c.text;
}

TEST(Fold, KeepsBytesThatAreNoUtf8) {
  // Invalid and cut-off UTF-8 bytes are copied as they are, while the letters around them still
  // fold.
  EXPECT_EQ(folded("A\xff"
                   "B\xc3"),
            "a\xff"
            "b\xc3");
}

TEST(MovieMatch, FindsTheTermLiterallyAnywhereInTitleActorsAndType) {
  const MovieTexts movie{"AMéLIE", "Audrey Tautou", "Mathieu Kassovitz", "COMEDY"};
  const MovieTexts special{"100% PURE_SILK 'N' \\ STUFF", "", "", "DRAMA"};
  struct Case {
    const char* term;
    const MovieTexts& movie;
    bool matches;
  };
  // Each field is searched on its own, so a term spanning title and actor fails. % and _ match
  // only themselves, never as patterns.
  const Case cases[] = {
      {"", movie, true},
      {"amelie", movie, true},
      {"AMÉLIE", movie, true},
      {"amélie", movie, true},
      {"MéL", movie, true},
      {"tautou", movie, true},
      {"KASSO", movie, true},
      {"comedy", movie, true},
      {"medy", movie, true},
      {"audrey tautou", movie, true},
      {"amelie audrey", movie, false},  // no match across two fields
      {"drama", movie, false},
      {"amelies", movie, false},
      {"%", special, true},
      {"%", movie, false},
      {"_", special, true},
      {"_", movie, false},
      {"'n'", special, true},
      {"\\", special, true},
      {"\\", movie, false},
      {"a%e", movie, false},
      {"a_e", movie, false},
      {"0% pure_s", special, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MovieMatch(c.term).matches(c.movie), c.matches) << "\"" << c.term << "\"";
  }
}

}  // namespace
}  // namespace reelbase::find
