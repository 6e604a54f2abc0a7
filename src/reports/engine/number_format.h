#pragma once

#include <cstdint>
#include <string>

#include "platform/device/clock.h"

// The number and date texts of the printed lists.
namespace reelbase::reports {

// A blank for a number that is not negative (else "-"), the digits, one trailing blank: " 7 ".
std::string plainNumber(std::int64_t value);
// Right-aligned in three characters: "  7", " 95", "120". Wider numbers keep all their digits.
std::string threePlaces(std::int64_t value);
// One digit; a number outside 0 to 9 keeps all its characters.
std::string onePlace(std::int64_t value);
// The digits alone, with a minus sign for a negative number: "7".
std::string digits(std::int64_t value);
// Ten characters: month, day and year, "04-09-2024".
std::string dateText(const platform::Date& date);

}  // namespace reelbase::reports
