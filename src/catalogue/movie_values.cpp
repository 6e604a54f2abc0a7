/*
 * Converts between the texts of the movie form and the values of a Movies row. normaliseTexts
 * cleans what was typed, then movieRowFrom fits each text to its column width and turns length and
 * personal rating into 16-bit numbers through digitsValue; textsOf goes the other way, trimming
 * the stored padding so a row can be shown in the form again. movieRowFrom only cuts and pads, so
 * the capitals and digit filtering must already have been done by normaliseTexts.
 */
#include "catalogue/movie_values.h"

#include <limits>
#include <string>

#include "platform/base/text.h"

namespace reelbase::catalogue {

namespace {

using platform::fixedWidth;
using platform::trimRight;

// Widths of the text columns, in the order of the form's fields.
constexpr std::size_t TitleWidth = 40, TypeWidth = 10, MpaaWidth = 5, YearWidth = 4,
                      ActorWidth = 20, CommentWidth = 73;

}  // namespace

MovieTexts normaliseTexts(const MovieTexts& typed) {
  MovieTexts texts;
  for (std::size_t field = 0; field < texts.size(); ++field) {
    texts[field] = platform::composed(typed[field]);
  }
  for (int field : {TitleField, TypeField, MpaaField}) {
    texts[field] = platform::upperAscii(texts[field]);
  }
  for (int field : {YearField, LengthField, PersonalRatingField}) {
    // The raw typed text is filtered rather than the composed one, keeping only the ten ASCII
    // digits, so "1h 45" becomes "145".
    texts[field] = platform::filterChars(typed[field], Digits);
  }
  return texts;
}

// Non-digits are skipped, so "12a3" gives 123 and an empty text gives 0; "99999" reaches 9999,
// then 99999 is over 32767 and the largest value is returned at once.
std::int16_t digitsValue(std::string_view digits) {
  constexpr int Largest = std::numeric_limits<std::int16_t>::max();
  int value = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') continue;
    value = value * 10 + (ch - '0');
    // Checking after every digit keeps value below ten times the limit plus nine, far inside int,
    // so the sum can never overflow.
    if (value > Largest) return Largest;
  }
  return static_cast<std::int16_t>(value);
}

MovieRow movieRowFrom(const MovieTexts& normalised) {
  MovieRow row;
  row.title = fixedWidth(normalised[TitleField], TitleWidth);
  row.category = fixedWidth(normalised[TypeField], TypeWidth);
  row.mpaaRating = fixedWidth(normalised[MpaaField], MpaaWidth);
  row.year = fixedWidth(normalised[YearField], YearWidth);
  // The form allows three digits for the length and one for the rating, so these stay at most 999
  // and 9 when the texts come from it.
  row.time = digitsValue(normalised[LengthField]);
  row.personalRating = digitsValue(normalised[PersonalRatingField]);
  row.actor1 = fixedWidth(normalised[StarringField], ActorWidth);
  row.actor2 = fixedWidth(normalised[CoStarringField], ActorWidth);
  row.comments1 = fixedWidth(normalised[Comments1Field], CommentWidth);
  row.comments2 = fixedWidth(normalised[Comments2Field], CommentWidth);
  row.comments3 = fixedWidth(normalised[Comments3Field], CommentWidth);
  return row;
}

// The numbers always get digits, so a stored 0 shows as "0" rather than as an empty field.
MovieTexts textsOf(const MovieRow& row) {
  MovieTexts texts;
  texts[TitleField] = trimRight(row.title);
  texts[TypeField] = trimRight(row.category);
  texts[MpaaField] = trimRight(row.mpaaRating);
  texts[YearField] = trimRight(row.year);
  texts[LengthField] = std::to_string(row.time);
  texts[PersonalRatingField] = std::to_string(row.personalRating);
  texts[StarringField] = trimRight(row.actor1);
  texts[CoStarringField] = trimRight(row.actor2);
  texts[Comments1Field] = trimRight(row.comments1);
  texts[Comments2Field] = trimRight(row.comments2);
  texts[Comments3Field] = trimRight(row.comments3);
  return texts;
}

}  // namespace reelbase::catalogue
