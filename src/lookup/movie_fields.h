#pragma once

#include <cstddef>
#include <string_view>

#include "model/movie_fields.h"
#include "model/movie_values.h"

// The lookup's one view of the movie's eleven values: their order, widths and column names all
// come from the catalogue's definitions through here, and nowhere else in the lookup.
namespace reelbase::lookup {

using MovieTexts = catalogue::MovieTexts;

enum class Field {
  Title,
  Type,
  Mpaa,
  Year,
  Length,
  PersonalRating,
  Starring,
  CoStarring,
  Comments1,
  Comments2,
  Comments3,
};

inline constexpr std::size_t FieldCount = catalogue::MovieFieldCount;
inline constexpr std::size_t CommentLines = 3;

inline std::size_t index(Field field) {
  return static_cast<std::size_t>(field);
}

// The most cells the field holds.
inline std::size_t fieldWidth(Field field) {
  return catalogue::MovieFields[index(field)].width;
}

// The export's column heading of the field ("MPAA Rating", "Comments 1").
inline std::string_view fieldName(Field field) {
  return catalogue::MovieFields[index(field)].heading;
}

inline Field commentLine(std::size_t line) {
  return static_cast<Field>(index(Field::Comments1) + line);
}

// The texts as the form stores them (capitals, digits, NFC).
inline MovieTexts normalised(const MovieTexts& texts) {
  return catalogue::normaliseTexts(texts);
}

}  // namespace reelbase::lookup
