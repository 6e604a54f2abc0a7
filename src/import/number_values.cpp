#include "import/number_values.h"

#include <array>
#include <vector>

#include "platform/base/text.h"

namespace reelbase::importer {

namespace {

constexpr std::array<std::string_view, 4> MinuteUnits = {"MIN", "MINS", "MINUTE", "MINUTES"};
constexpr std::array<std::string_view, 12> Months = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// What parts a date: blanks, dashes, slashes, dots and commas.
constexpr std::string_view DateSeparators = " -/.,";

bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A month's name, whole or shortened to three letters or more ("Dec", "Sept.").
bool isMonth(std::string_view word) {
  std::string upper = platform::upperAscii(word);
  if (upper.size() < 3) return false;
  for (auto month : Months) {
    if (month.starts_with(upper)) return true;
  }
  return false;
}

std::vector<std::string_view> dateParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && DateSeparators.find(text[i]) == std::string_view::npos) continue;
    if (i > start) parts.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

}  // namespace

std::optional<std::string> wholeNumber(std::string_view value) {
  std::string text = platform::trimBoth(value);
  if (text.empty() || allDigits(text)) return text;
  return std::nullopt;
}

std::optional<std::string> minutes(std::string_view value) {
  std::string text = platform::trimBoth(value);
  std::size_t digits = text.find_first_not_of("0123456789");
  if (digits == std::string::npos) return text;
  if (digits == 0) return std::nullopt;
  std::string unit =
      platform::upperAscii(platform::trimLeft(std::string_view(text).substr(digits)));
  for (auto known : MinuteUnits) {
    if (unit == known) return text.substr(0, digits);
  }
  return std::nullopt;
}

std::optional<std::string> yearOrDate(std::string_view value) {
  std::string text = platform::trimBoth(value);
  if (text.empty() || allDigits(text)) return text;
  // A date: two or three parts, one of them a year of four digits, the others a day or month
  // of one or two digits or a month's name.
  auto parts = dateParts(text);
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  std::optional<std::string> year;
  for (auto part : parts) {
    if (allDigits(part) && part.size() == 4 && !year) {
      year = std::string(part);
    } else if (!(allDigits(part) && part.size() <= 2) && !isMonth(part)) {
      return std::nullopt;
    }
  }
  return year;
}

}  // namespace reelbase::importer
