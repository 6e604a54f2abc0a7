#pragma once

#include <optional>
#include <string>
#include <string_view>

// The numbers of a file's row: Year, Length and Personal Rating are taken only when the value
// says the number plainly, never by picking its digits out of other text ("1e9" is not 19).
// Each answers the number's digits, "" for an empty value, or nothing when the value is not
// such a number.
namespace reelbase::importer {

// A whole number without a sign, with blanks around it.
std::optional<std::string> wholeNumber(std::string_view value);
// A whole number, or one followed by a unit of minutes ("142 min", "142 minutes").
std::optional<std::string> minutes(std::string_view value);
// A year of four digits, or a date holding one beside a day and a month ("1995-12-15",
// "15 Dec 1995", "12/15/1995", "December 15, 1995").
std::optional<std::string> yearOrDate(std::string_view value);

}  // namespace reelbase::importer
