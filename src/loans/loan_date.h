#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <variant>

#include "platform/device/clock.h"

// Loan dates: kept as ISO 8601 text (2026-12-13), which sorts as the dates do. Typed dates are
// read through the standard calendar types, which know the length of every month.
namespace reelbase::loans {

using Day = std::chrono::year_month_day;

// A typed date read as a day. `reshaped` tells that it was typed in another shape than ISO
// (13.12.2026, 12/13/2026): the caller shows the reading before it stores the date.
struct DateReading {
  Day day;
  bool reshaped = false;
};

// Why a typed text is not read as a date, in a sentence for the user.
struct DateProblem {
  std::string message;
};

// Reads YYYY-MM-DD; D.M.YYYY (day first, as every country that writes dots does); M/D/YYYY
// or D/M/YYYY when only one of the two is a date or both are the same day. A slashed date that
// could be two days (03/04/2026) is refused rather than guessed. Years 1900 to 9999.
std::variant<DateReading, DateProblem> readDate(std::string_view typed);

std::string isoText(Day day);
Day dayOf(platform::Date date);
Day addDays(Day day, int days);

}  // namespace reelbase::loans
