/*
 * Splits a typed title into the title to search for and a year, taken from "(1995)", from a
 * trailing bare year or from the year field.
 */
#include "lookup/title_query.h"

#include <cctype>
#include <chrono>

#include "platform/base/text.h"

namespace reelbase::lookup {

namespace {

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A bare number at a title's end is taken for a year only up to a few years ahead: "Blade
// Runner 2049" keeps its number.
int bareYear(std::string_view digits) {
  // Besides being plausible, a bare year may be at most three years past the current year on the
  // system clock.
  int year = plausibleYear(digits);
  auto today = std::chrono::year_month_day(
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  return year <= static_cast<int>(today.year()) + 3 ? year : 0;
}

}  // namespace

int plausibleYear(std::string_view digits) {
  if (digits.size() != 4) return 0;
  int year = 0;
  for (char c : digits) {
    if (!isDigit(c)) return 0;
    year = year * 10 + (c - '0');
  }
  // The year must be exactly four digits between 1880 and 2100.
  return year >= 1880 && year <= 2100 ? year : 0;
}

int firstYear(std::string_view text) {
  for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
    // The four digits must not touch other digits, so "12345" gives 0.
    bool alone =
        (i == 0 || !isDigit(text[i - 1])) && (i + 4 == text.size() || !isDigit(text[i + 4]));
    if (alone) {
      if (int year = plausibleYear(text.substr(i, 4))) return year;
    }
  }
  return 0;
}

TitleQuery queryOf(std::string_view typed, std::string_view yearField) {
  std::string title = platform::trimBoth(typed);
  TitleQuery query{title, 0, std::nullopt};
  std::size_t n = title.size();
  // "Heat (1995)" gives "Heat" and 1995.
  if (n > 7 && title[n - 1] == ')' && title[n - 6] == '(' &&
      plausibleYear(title.substr(n - 5, 4))) {
    query.year = plausibleYear(title.substr(n - 5, 4));
    query.title = platform::trimRight(title.substr(0, n - 6));
  } else if (n > 5 && title[n - 5] == ' ' && bareYear(title.substr(n - 4))) {
    query.year = bareYear(title.substr(n - 4));
    query.title = platform::trimRight(title.substr(0, n - 5));
    // A bare year keeps the whole typed text, because the number may belong to the title.
    query.whole = title;
  }
  // A plausible year typed in the year field replaces a year found in the title.
  if (int year = plausibleYear(platform::trimBoth(yearField))) query.year = year;
  return query;
}

}  // namespace reelbase::lookup
