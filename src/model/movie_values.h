#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/movie_fields.h"
#include "model/movie_row.h"

// How typed texts become the values of a movie row, and back, by the fields' table.
namespace reelbase::catalogue {

inline constexpr std::string_view Digits = "0123456789";

// The type Add Movie gives a movie typed without one.
inline constexpr std::string_view AddDefaultType = "COMEDY";

// Every text composed (NFC), then as its field's typing says: title, type and MPAA rating in
// capitals; year, film length and personal rating reduced to their digits; the actors and
// comments as typed. The caller then decides about an empty type.
MovieTexts normaliseTexts(const MovieTexts& typed);
// One text as normaliseTexts makes it.
std::string normalisedValue(MovieField field, const std::string& typed);

// The digits of a text read as a decimal number (no digits read as 0), held at the largest
// 16-bit value should more digits ever arrive than the form allows.
std::int16_t digitsValue(std::string_view digits);

// Fills a movie row from normalised texts, each text column cut and padded to its width.
MovieRow movieRowFrom(const MovieTexts& normalised);
// The same row unpadded, the texts moved out of `normalised` (the store cuts and pads them).
MovieRow unpaddedRowFrom(MovieTexts&& normalised);

// The texts a form shows for a stored movie: text columns without trailing blanks, the two
// numbers as their digits.
MovieTexts textsOf(const MovieRow& row);

}  // namespace reelbase::catalogue
