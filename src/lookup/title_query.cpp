#include "lookup/title_query.h"

#include <cctype>

#include "platform/base/text.h"

namespace reelbase::lookup {

namespace {

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

int plausibleYear(std::string_view digits) {
  if (digits.size() != 4) return 0;
  int year = 0;
  for (char c : digits) {
    if (!isDigit(c)) return 0;
    year = year * 10 + (c - '0');
  }
  return year >= 1880 && year <= 2100 ? year : 0;
}

int firstYear(std::string_view text) {
  for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
    bool alone = (i == 0 || !isDigit(text[i - 1])) && (i + 4 == text.size() || !isDigit(text[i + 4]));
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
  if (n > 7 && title[n - 1] == ')' && title[n - 6] == '(' && plausibleYear(title.substr(n - 5, 4))) {
    query.year = plausibleYear(title.substr(n - 5, 4));
    query.title = platform::trimRight(title.substr(0, n - 6));
  } else if (n > 5 && title[n - 5] == ' ' && plausibleYear(title.substr(n - 4))) {
    query.year = plausibleYear(title.substr(n - 4));
    query.title = platform::trimRight(title.substr(0, n - 5));
    query.whole = title;
  }
  if (int year = plausibleYear(platform::trimBoth(yearField))) query.year = year;
  return query;
}

}  // namespace reelbase::lookup
