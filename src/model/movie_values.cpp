/*
 * Turns the form's eleven typed texts into movie values and back, every step driven by the fields'
 * table. normalisedValue applies one field's typing, and normaliseTexts applies it to all eleven
 * in form order. movieRowFrom or unpaddedRowFrom then place each text, or its number, into the row
 * through the table's member pointers. textsOf goes the other way, from a stored row to the texts
 * a form shows.
 */
#include "model/movie_values.h"

#include <limits>
#include <string>

#include "model/capitals.h"
#include "platform/base/text.h"

namespace reelbase::catalogue {

std::string normalisedValue(MovieField field, const std::string& text) {
  // AsTyped breaks out so that it shares the plain composed return below; Digits does no
  // composing, since only the characters 0 to 9 survive the filter.
  switch (specOf(field).typing) {
    case Typing::Capitals:
      return capitals(platform::composed(text));
    case Typing::Digits:
      return platform::filterChars(text, Digits);
    case Typing::AsTyped:
      break;
  }
  return platform::composed(text);
}

MovieTexts normaliseTexts(const MovieTexts& typed) {
  MovieTexts texts;
  for (std::size_t field = 0; field < texts.size(); ++field) {
    texts[field] = normalisedValue(static_cast<MovieField>(field), typed[field]);
  }
  return texts;
}

std::int16_t digitsValue(std::string_view digits) {
  constexpr int Largest = std::numeric_limits<std::int16_t>::max();
  int value = 0;
  // Non-digits are skipped, so "1a2" gives 12. The cap is checked after each digit, so int never
  // overflows: "99999" reaches 9999, then 99999 exceeds 32767 and 32767 is returned.
  for (char ch : digits) {
    if (ch < '0' || ch > '9') continue;
    value = value * 10 + (ch - '0');
    if (value > Largest) return Largest;
  }
  return static_cast<std::int16_t>(value);
}

MovieRow movieRowFrom(const MovieTexts& normalised) {
  MovieRow row;
  for (std::size_t field = 0; field < MovieFields.size(); ++field) {
    const FieldSpec& spec = MovieFields[field];
    // Each entry of the table sets exactly one of the two pointers, so the else branch always has
    // a number to fill.
    if (spec.text) {
      row.*spec.text = platform::fixedWidth(normalised[field], spec.width);
    } else {
      row.*spec.number = digitsValue(normalised[field]);
    }
  }
  return row;
}

MovieRow unpaddedRowFrom(MovieTexts&& normalised) {
  MovieRow row;
  for (std::size_t field = 0; field < MovieFields.size(); ++field) {
    const FieldSpec& spec = MovieFields[field];
    if (spec.text) {
      row.*spec.text = std::move(normalised[field]);
    } else {
      row.*spec.number = digitsValue(normalised[field]);
    }
  }
  return row;
}

MovieTexts textsOf(const MovieRow& row) {
  MovieTexts texts;
  for (std::size_t field = 0; field < MovieFields.size(); ++field) {
    const FieldSpec& spec = MovieFields[field];
    texts[field] =
        spec.text ? platform::trimRight(row.*spec.text) : std::to_string(row.*spec.number);
  }
  return texts;
}

}  // namespace reelbase::catalogue
