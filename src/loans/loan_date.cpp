/*
 * Turns a typed date into a calendar day, or into a sentence saying why it cannot be read.
 * readDate tries the separators in turn. Dashes must give the exact ISO shape, dots are read day
 * first, and slashes go to readSlashed, which weighs both the month-first and the day-first
 * reading. Every reading passes through realDay, which keeps the year range and the month lengths.
 */
#include "loans/loan_date.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

namespace reelbase::loans {

namespace {

using namespace std::chrono;

constexpr int FirstYear = 1900;
constexpr int LastYear = 9999;

// The numbers of a text made of digit groups split by one separator, when it is all that.
std::optional<std::vector<int>> numberGroups(std::string_view text, char separator) {
  std::vector<int> groups;
  std::size_t start = 0;
  for (;;) {
    auto end = text.find(separator, start);
    auto group = text.substr(start, end == std::string_view::npos ? end : end - start);
    // Each group must be one to four characters, and from_chars must use all of them, so "12a" or
    // an empty group refuses the text. Exactly three groups are needed: "2026-12-13" gives 2026,
    // 12, 13.
    if (group.empty() || group.size() > 4) return std::nullopt;
    int value = 0;
    auto [stop, error] = std::from_chars(group.data(), group.data() + group.size(), value);
    if (error != std::errc() || stop != group.data() + group.size()) return std::nullopt;
    groups.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (groups.size() != 3) return std::nullopt;
  return groups;
}

// The calendar's own check: month 1 to 12, and a day the month has (2026-02-30 is none).
std::optional<Day> realDay(int y, int m, int d) {
  // The bounds come first so the casts below only ever see months 1 to 12 and days 1 to 31; ok()
  // then drops the days a month lacks.
  if (y < FirstYear || y > LastYear || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  Day day{year{y}, month{static_cast<unsigned>(m)}, std::chrono::day{static_cast<unsigned>(d)}};
  if (!day.ok()) return std::nullopt;
  return day;
}

DateProblem notADate(std::string_view typed) {
  return {std::string(typed) + " is not a date"};
}

bool isIsoShape(std::string_view text) {
  return text.size() == 10 && text[4] == '-' && text[7] == '-';
}

std::variant<DateReading, DateProblem> readSlashed(std::string_view typed,
                                                   const std::vector<int>& g) {
  auto monthFirst = realDay(g[2], g[0], g[1]);
  auto dayFirst = realDay(g[2], g[1], g[0]);
  // "03/04/2026" reads as 2026-03-04 or 2026-04-03 and is refused. "04/04/2026" gives one day both
  // ways, and "13/12/2026" is a day only when read day first, so both of those are read.
  if (monthFirst && dayFirst && *monthFirst != *dayFirst) {
    return DateProblem{std::string(typed) + " could be " + isoText(*monthFirst) + " or " +
                       isoText(*dayFirst) + ": write it as YYYY-MM-DD"};
  }
  if (auto day = monthFirst ? monthFirst : dayFirst) return DateReading{*day, true};
  return notADate(typed);
}

}  // namespace

std::variant<DateReading, DateProblem> readDate(std::string_view typed) {
  if (typed.empty()) return DateProblem{"no date given"};
  if (auto g = numberGroups(typed, '-')) {
    // The dashes must sit at positions 4 and 7 of ten characters, so "2026-1-5" gets this advice
    // rather than a reading.
    if (!isIsoShape(typed)) return DateProblem{std::string(typed) + ": write dates as YYYY-MM-DD"};
    if (auto day = realDay((*g)[0], (*g)[1], (*g)[2])) return DateReading{*day, false};
    return notADate(typed);
  }
  // The text must have at least eight characters, as in "1.1.2026"; a shorter one such as "1.1.26"
  // falls through to the general message below.
  if (auto g = numberGroups(typed, '.'); g && typed.size() >= 8) {
    if (auto day = realDay((*g)[2], (*g)[1], (*g)[0])) return DateReading{*day, true};
    return notADate(typed);
  }
  if (auto g = numberGroups(typed, '/'); g && typed.size() >= 8) return readSlashed(typed, *g);
  return DateProblem{std::string(typed) + " is not a date (write it as YYYY-MM-DD)"};
}

std::string isoText(Day day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

Day dayOf(platform::Date date) {
  return Day{year{date.year}, month{static_cast<unsigned>(date.month)},
             std::chrono::day{static_cast<unsigned>(date.day)}};
}

Day addDays(Day day, int days) {
  // The sum goes through sys_days, so it carries across months and years: 2026-12-30 plus 5 days
  // is 2027-01-04.
  return Day{sys_days{day} + std::chrono::days{days}};
}

}  // namespace reelbase::loans
