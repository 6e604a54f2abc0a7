#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/movie_row.h"

// The eleven values of a movie, each described once: what the form calls it and where it puts
// it, its column in the store, how many screen cells it holds, its name as a spreadsheet heading
// and how typed text becomes its value. The schema, the form, the values, the find, the export
// and the import read this table; none restates it.
namespace reelbase::catalogue {

// The values in the form's order (a field's handle is its position + 1).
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

inline constexpr int MovieFieldCount = 11;

// The eleven texts of a movie in MovieField order, as the form shows and takes them.
using MovieTexts = std::array<std::string, MovieFieldCount>;

// How typed text becomes the value.
enum class Typing {
  AsTyped,   // composed, nothing else
  Capitals,  // every letter that has a capital becomes it
  Digits,    // only the digits 0 to 9 are kept
};

// A place in a window: row and column from 1 inside the frame (row 0 is the frame's top line).
struct Place {
  int row;
  int column;
};

struct FieldSpec {
  std::string_view label;  // the form's label; empty where the label above names several fields
  Place labelPlace;
  Place place;                // where the form's field starts
  std::size_t width;          // the most screen cells the value may take (a wide character: two)
  std::string_view column;    // the store's column
  std::size_t storePosition;  // the column's place in a stored row
  // Where a row holds the value: a text of `width` cells, or else a 16-bit number.
  std::string MovieRow::*text;
  std::int16_t MovieRow::*number;
  std::string_view heading;    // the name in an export's header row and an import's headings
  std::string_view shortName;  // the name over a narrow column of a list
  Typing typing;
};

inline constexpr std::array<FieldSpec, MovieFieldCount> MovieFields = {{
    {"Movie Title:",
     {2, 10},
     {2, 24},
     40,
     "MOVIETITLE",
     1,
     &MovieRow::title,
     nullptr,
     "Title",
     "Title",
     Typing::Capitals},
    {"Movie Type:",
     {4, 2},
     {4, 14},
     10,
     "CATEGORY",
     0,
     &MovieRow::category,
     nullptr,
     "Type",
     "Type",
     Typing::Capitals},
    {"MPAA Rating:",
     {4, 40},
     {4, 52},
     5,
     "MPAARATING",
     2,
     &MovieRow::mpaaRating,
     nullptr,
     "MPAA Rating",
     "MPAA",
     Typing::Capitals},
    {"Year Released:",
     {6, 2},
     {6, 17},
     4,
     "YEAR",
     3,
     &MovieRow::year,
     nullptr,
     "Year",
     "Year",
     Typing::Digits},
    {"Film Length:",
     {6, 28},
     {6, 41},
     3,
     "TIME",
     4,
     nullptr,
     &MovieRow::time,
     "Length",
     "Length",
     Typing::Digits},
    {"Personal Rating:",
     {6, 50},
     {6, 67},
     1,
     "PERSRATING",
     5,
     nullptr,
     &MovieRow::personalRating,
     "Personal Rating",
     "Rating",
     Typing::Digits},
    {"Starring:",
     {8, 2},
     {8, 12},
     20,
     "ACTOR1",
     6,
     &MovieRow::actor1,
     nullptr,
     "Starring",
     "Starring",
     Typing::AsTyped},
    {"Co-Starring:",
     {10, 2},
     {10, 14},
     20,
     "ACTOR2",
     7,
     &MovieRow::actor2,
     nullptr,
     "Co-Starring",
     "Co-Starring",
     Typing::AsTyped},
    {"Personal Comments:",
     {12, 2},
     {13, 2},
     73,
     "COMMENTS1",
     8,
     &MovieRow::comments1,
     nullptr,
     "Comments 1",
     "Comments",
     Typing::AsTyped},
    {"",
     {},
     {14, 2},
     73,
     "COMMENTS2",
     9,
     &MovieRow::comments2,
     nullptr,
     "Comments 2",
     "Comments",
     Typing::AsTyped},
    {"",
     {},
     {15, 2},
     73,
     "COMMENTS3",
     10,
     &MovieRow::comments3,
     nullptr,
     "Comments 3",
     "Comments",
     Typing::AsTyped},
}};

constexpr const FieldSpec& specOf(MovieField field) {
  return MovieFields[static_cast<std::size_t>(field)];
}

// The field stored at a position of a row.
constexpr MovieField fieldAtStorePosition(std::size_t position) {
  for (std::size_t field = 0; field < MovieFields.size(); ++field) {
    if (MovieFields[field].storePosition == position) return static_cast<MovieField>(field);
  }
  return TitleField;  // not reached for the eleven positions
}

}  // namespace reelbase::catalogue
