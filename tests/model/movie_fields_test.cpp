/*
 * Checks the movie fields' table against the catalogue file layout and the row conversions.
 * movieDefinition must give the stored columns in a fixed order with fixed types and widths. Every
 * field must take a distinct stored position and exactly one row member. A row built from typed
 * texts must survive both toRow/fromRow and textsOf/movieRowFrom unchanged. The sample is
 * normalised first, so its title and category come back upper-cased and padded to their column
 * widths.
 */
#include "model/movie_fields.h"

#include <gtest/gtest.h>

#include <set>

#include "model/movie_values.h"
#include "model/schema.h"
#include "platform/base/text.h"

// The fields' table drives the stored columns, the texts and the rows; a catalogue written
// before must read the same.
namespace reelbase::catalogue {
namespace {

// Integer columns carry width 0; each text width is the one row values are padded to, for example
// 40 for MOVIETITLE as checked further down.
TEST(MovieFields, StoredColumnsAreThoseOfTheCatalogueFile) {
  struct Expected {
    const char* name;
    store::ColumnType type;
    int width;
  };
  using store::ColumnType;
  const Expected expected[] = {
      {"CATEGORY", ColumnType::Text, 10},  {"MOVIETITLE", ColumnType::Text, 40},
      {"MPAARATING", ColumnType::Text, 5}, {"YEAR", ColumnType::Text, 4},
      {"TIME", ColumnType::Integer, 0},    {"PERSRATING", ColumnType::Integer, 0},
      {"ACTOR1", ColumnType::Text, 20},    {"ACTOR2", ColumnType::Text, 20},
      {"COMMENTS1", ColumnType::Text, 73}, {"COMMENTS2", ColumnType::Text, 73},
      {"COMMENTS3", ColumnType::Text, 73},
  };
  const auto& definition = movieDefinition();
  // ASSERT rather than EXPECT stops the test here, so the loop below never indexes past the end of
  // expected.
  ASSERT_EQ(definition.size(), std::size(expected));
  for (std::size_t i = 0; i < definition.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(definition[i].name, expected[i].name);
    EXPECT_EQ(definition[i].type, expected[i].type);
    EXPECT_EQ(definition[i].width, expected[i].width);
  }
}

TEST(MovieFields, EachStoredPositionAndRowMemberBelongsToOneField) {
  std::set<std::size_t> positions;
  for (std::size_t i = 0; i < MovieFields.size(); ++i) {
    const auto& field = MovieFields[i];
    positions.insert(field.storePosition);
    // A field has one row member, either text or number, and never both or neither.
    EXPECT_NE(field.text == nullptr, field.number == nullptr) << field.heading;
    // Only later fields are compared, so each pair is checked once; null members are skipped so
    // two number fields do not clash on their empty text member.
    for (std::size_t j = i + 1; j < MovieFields.size(); ++j) {
      if (field.text) {
        EXPECT_NE(field.text, MovieFields[j].text) << field.heading;
      }
      if (field.number) {
        EXPECT_NE(field.number, MovieFields[j].number) << field.heading;
      }
    }
  }
  // Distinct positions, as many as there are fields, with the largest equal to size - 1, leave
  // exactly 0 to size - 1 with no gap: 11 fields take 0 to 10.
  EXPECT_EQ(positions.size(), MovieFields.size());
  EXPECT_EQ(*positions.rbegin(), MovieFields.size() - 1);
}

// Typed texts run in the texts' order, title then type, while the stored row puts category at 0
// and title at 1.
MovieRow sample() {
  MovieTexts typed = {"Heat",      "action",  "r",   "1995", "170",  "9",
                      "Al Pacino", "De Niro", "One", "Two",  "Three"};
  return movieRowFrom(normaliseTexts(typed));
}

TEST(MovieFields, RowsGoToTheStoreAndBackWhole) {
  MovieRow movie = sample();
  store::Row row = movie.toRow();
  // Category is padded to its 10 cells: ACTION plus four spaces.
  EXPECT_EQ(std::get<std::string>(row.at(0)), "ACTION    ");
  EXPECT_EQ(std::get<std::string>(row.at(1)), platform::fixedWidth("HEAT", 40));
  // TIME is an Integer column, so the variant holds an int16_t and not the text "170".
  EXPECT_EQ(std::get<std::int16_t>(row.at(4)), 170);
  EXPECT_EQ(MovieRow::fromRow(row), movie);
  MovieRow other = movie;
  other.comments3 = platform::fixedWidth("Four", 73);
  EXPECT_NE(other, movie);  // every value counts in the comparison
}

TEST(MovieFields, TextsAndUnpaddedRowsFollowTheFields) {
  MovieRow movie = sample();
  MovieTexts texts = textsOf(movie);
  EXPECT_EQ(texts[TitleField], "HEAT");
  EXPECT_EQ(texts[TypeField], "ACTION");
  EXPECT_EQ(texts[LengthField], "170");
  EXPECT_EQ(texts[Comments3Field], "Three");
  EXPECT_EQ(movieRowFrom(texts), movie);
  // A copy is passed so texts stays usable; the result keeps texts unpadded, so title is "HEAT"
  // and not 40 cells, and the rating text "9" becomes the number 9.
  MovieRow unpadded = unpaddedRowFrom(MovieTexts(texts));
  EXPECT_EQ(unpadded.title, "HEAT");
  EXPECT_EQ(unpadded.category, "ACTION");
  EXPECT_EQ(unpadded.personalRating, 9);
  EXPECT_EQ(unpadded.actor2, "De Niro");
}

}  // namespace
}  // namespace reelbase::catalogue
