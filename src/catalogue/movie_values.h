#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/movie_form.h"
#include "catalogue/schema.h"

// How the form's texts become the values of a movie row, and back.
namespace reelbase::catalogue {

// Positions of the values in MovieTexts (handle - 1).
enum MovieField {
  TitleField,
  TypeField,
  MpaaField,
  YearField,
  LengthField,
  PersonalRatingField,
  StarringField,
  CoStarringField,
  Comments1Field,
  Comments2Field,
  Comments3Field,
};

inline constexpr std::string_view Digits = "0123456789";

// The type Add Movie gives a movie typed without one.
inline constexpr std::string_view AddDefaultType = "COMEDY";

// The most screen cells each value may take, in MovieField order (the form's field lengths);
// a wide character takes two.
inline constexpr std::array<std::size_t, 11> MovieFieldLengths = {40, 10, 5,  4,  3, 1,
                                                                  20, 20, 73, 73, 73};

// Every text composed (NFC); title, type and MPAA rating in capitals (a to z only); year, film
// length and personal rating reduced to their digits; the actors and comments as typed. The
// caller then decides about an empty type.
MovieTexts normaliseTexts(const MovieTexts& typed);

// The digits of a text read as a decimal number (no digits read as 0), held at the largest
// 16-bit value should more digits ever arrive than the form allows.
std::int16_t digitsValue(std::string_view digits);

// Fills a movie row from normalised texts (each text column cut and padded to its width).
MovieRow movieRowFrom(const MovieTexts& normalised);

// The texts a form shows for a stored movie: text columns without trailing blanks, the two
// numbers as their digits.
MovieTexts textsOf(const MovieRow& row);

}  // namespace reelbase::catalogue
