/*
 * Checks readDate, which turns a typed date into either a day or a problem message. ISO YYYY-MM-DD
 * is taken as is, and dotted dates are read day first. A slashed date is taken only when exactly
 * one of the month-first and day-first readings is a real date, or when both give the same day.
 * Everything else is refused. The second test checks that addDays crosses the ends of months and
 * years, including a leap February.
 */
#include "loans/loan_date.h"

#include <gtest/gtest.h>

#include <string>

namespace reelbase::loans {
namespace {

struct DateCase {
  const char* typed;
  const char* iso;      // the reading, or nullptr when refused
  bool reshaped;        // read from another shape than ISO
  const char* problem;  // a part of the refusal's message
};

TEST(LoanDate, TypedDatesAreReadOrRefused) {
  // Years need four digits and a year of 1899 is refused, so both a two-digit year and the last
  // day of 1899 come back as not a date.
  const DateCase cases[] = {
      {"2026-12-13", "2026-12-13", false, nullptr},
      {"2028-02-29", "2028-02-29", false, nullptr},  // a leap year
      {"2026-02-29", nullptr, false, "2026-02-29 is not a date"},
      {"2026-02-30", nullptr, false, "2026-02-30 is not a date"},
      {"2026-04-31", nullptr, false, "is not a date"},
      {"2026-13-01", nullptr, false, "is not a date"},
      {"2026-00-10", nullptr, false, "is not a date"},
      {"2026-1-5", nullptr, false, "write dates as YYYY-MM-DD"},
      {"1899-12-31", nullptr, false, "is not a date"},
      {"13.12.2026", "2026-12-13", true, nullptr},  // dots: day first
      {"1.2.2027", "2027-02-01", true, nullptr},
      {"31.02.2026", nullptr, false, "31.02.2026 is not a date"},
      {"12/13/2026", "2026-12-13", true, nullptr},  // only month first is a date
      {"13/12/2026", "2026-12-13", true, nullptr},  // only day first is a date
      {"04/04/2026", "2026-04-04", true, nullptr},  // both readings are one day
      {"03/04/2026", nullptr, false, "could be 2026-03-04 or 2026-04-03"},
      {"13/13/2026", nullptr, false, "is not a date"},
      {"12/13/26", nullptr, false, "is not a date"},
      {"tomorrow", nullptr, false, "write it as YYYY-MM-DD"},
      {"2026-12-13x", nullptr, false, "write it as YYYY-MM-DD"},
      {"", nullptr, false, "no date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto reading = readDate(c.typed);
    if (c.iso) {
      // ASSERT ends the case at the wrong kind of result, because std::get on the other
      // alternative would throw.
      ASSERT_TRUE(std::holds_alternative<DateReading>(reading))
          << std::get<DateProblem>(reading).message;
      EXPECT_EQ(isoText(std::get<DateReading>(reading).day), c.iso);
      EXPECT_EQ(std::get<DateReading>(reading).reshaped, c.reshaped);
    } else {
      ASSERT_TRUE(std::holds_alternative<DateProblem>(reading));
      EXPECT_NE(std::get<DateProblem>(reading).message.find(c.problem), std::string::npos)
          << std::get<DateProblem>(reading).message;
    }
  }
}

TEST(LoanDate, AddingDaysCrossesMonthsAndYears) {
  Day start = dayOf(platform::Date{2026, 12, 25});
  // Fourteen days from the 25th of December are 6 to the year's end and 8 into January; the
  // leap-year case counts 29 February on the way.
  EXPECT_EQ(isoText(addDays(start, 14)), "2027-01-08");
  EXPECT_EQ(isoText(addDays(dayOf(platform::Date{2028, 2, 20}), 14)), "2028-03-05");
  EXPECT_EQ(isoText(addDays(start, 0)), "2026-12-25");
}

}  // namespace
}  // namespace reelbase::loans
