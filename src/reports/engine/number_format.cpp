/*
 * Formats numbers and dates with `std::to_string` and `snprintf`. `plainNumber` pads with blanks
 * for running text, and `threePlaces` right-aligns in three characters.
 */
#include "reports/engine/number_format.h"

#include <cstdio>

namespace reelbase::reports {

std::string plainNumber(std::int64_t value) {
  // No leading blank for a negative number: -3 gives "-3 ", while 3 gives " 3 ".
  if (value < 0) return digits(value) + ' ';
  return ' ' + digits(value) + ' ';
}

std::string threePlaces(std::int64_t value) {
  std::string text = digits(value);
  // For example, 7 gives "  7"; numbers of three or more digits are left as they are.
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

std::string onePlace(std::int64_t value) {
  return digits(value);
}

std::string digits(std::int64_t value) {
  return std::to_string(value);
}

std::string dateText(const platform::Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
}

}  // namespace reelbase::reports
