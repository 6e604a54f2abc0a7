/*
 * Checks how typed movie fields become stored values and back. normaliseTexts cleans the typed
 * texts, movieRowFrom turns them into a fixed-width row, and textsOf shows a stored row as texts
 * again.
 */
#include "model/movie_values.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"

namespace reelbase::catalogue {
namespace {

TEST(MovieValues, NumbersKeepOnlyTheirDigits) {
  struct Case {
    const char* typed;
    const char* digits;
    int value;
  };
  // Only the digits of a length are kept, in order. "1h 45m" gives "145" and 145, "12.5" gives
  // "125", and "-5" loses its sign. A field with no digits gives "" and 0. "99999" keeps all five
  // digits, but its value stops at 32767.
  for (auto c : {Case{"1h 45m", "145", 145}, Case{"1:5", "15", 15}, Case{"90m", "90", 90},
                 Case{"-5", "5", 5}, Case{"12.5", "125", 125}, Case{"x", "", 0}, Case{"", "", 0},
                 Case{"007", "007", 7}, Case{"99999", "99999", 32767}}) {
    MovieTexts typed;
    typed[LengthField] = c.typed;
    auto texts = normaliseTexts(typed);
    EXPECT_EQ(texts[LengthField], c.digits) << c.typed;
    EXPECT_EQ(movieRowFrom(texts).time, c.value) << c.typed;
  }
}

TEST(MovieValues, CapitalsForTitleTypeAndRatingOnly) {
  // The fields are title, type, rating, year, length, personal rating, actor, co-star and three
  // comment lines.
  MovieTexts typed = {"  the café",      "drama",  "pg-13", "'93", "1:5", "r",
                      "Humphrey Bogart", "ingrid", "Fine.", "",    "last"};
  auto row = movieRowFrom(normaliseTexts(typed));
  EXPECT_EQ(row.title, platform::fixedWidth("  THE CAFÉ", 40));  // leading blanks kept
  EXPECT_EQ(row.category, "DRAMA     ");
  EXPECT_EQ(row.mpaaRating, "PG-13");
  EXPECT_EQ(row.year, "93  ");
  EXPECT_EQ(row.time, 15);
  EXPECT_EQ(row.personalRating, 0);  // a letter has no digits
  EXPECT_EQ(row.actor1, platform::fixedWidth("Humphrey Bogart", 20));
  EXPECT_EQ(row.actor2, platform::fixedWidth("ingrid", 20));
  EXPECT_EQ(row.comments1, platform::fixedWidth("Fine.", 73));
  EXPECT_EQ(row.comments2, std::string(73, ' '));
  EXPECT_EQ(row.comments3, platform::fixedWidth("last", 73));
}

TEST(MovieValues, StoredRowShownWithoutTrailingBlanksAndNumbersAsDigits) {
  MovieTexts typed = {"casablanca", "", "pg", "1942", "102", "0", "Bogart ", "", "", "", ""};
  // Round trip: capitals stay, trailing blanks are cut, and numbers come back as their digits.
  auto texts = textsOf(movieRowFrom(normaliseTexts(typed)));
  MovieTexts expected = {"CASABLANCA", "", "PG", "1942", "102", "0", "Bogart", "", "", "", ""};
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace reelbase::catalogue
