/*
 * Checks three readers of numeric import values against one table of cases. wholeNumber takes only
 * unsigned digits with blanks around them. minutes also allows a trailing minute unit in any
 * letter case and with or without a space. yearOrDate takes a bare year or pulls the year out of
 * several common date shapes. An expected empty string means a blank input is accepted as empty,
 * and an empty optional means the input must be refused.
 */
#include "import/number_values.h"

#include <gtest/gtest.h>

namespace reelbase::importer {
namespace {

using Reader = std::optional<std::string> (*)(std::string_view);

// One row of the table: `rule` only labels the failure message, and `read` is the reader under
// test.
struct NumberCase {
  const char* rule;
  Reader read;
  const char* value;
  std::optional<std::string> number;
};

TEST(NumberValues, OnlyPlainNumbersAreTaken) {
  // A named empty optional, so refusals in the table read as None instead of as braces.
  const std::optional<std::string> None;
  const NumberCase cases[] = {
      {"whole", wholeNumber, "7", "7"},
      {"whole", wholeNumber, "  7  ", "7"},
      {"whole", wholeNumber, "", ""},
      {"whole", wholeNumber, "   ", ""},
      {"whole", wholeNumber, "-5", None},
      {"whole", wholeNumber, "+5", None},
      {"whole", wholeNumber, "1e9", None},
      {"whole", wholeNumber, "7.5", None},
      {"whole", wholeNumber, "7 7", None},
      {"whole", wholeNumber, "seven", None},
      {"minutes", minutes, "142", "142"},
      {"minutes", minutes, "142 min", "142"},
      {"minutes", minutes, " 142 minutes ", "142"},
      {"minutes", minutes, "142min", "142"},
      {"minutes", minutes, "142 MINS", "142"},
      {"minutes", minutes, "1 minute", "1"},
      {"minutes", minutes, "142 h", None},
      {"minutes", minutes, "2h 22min", None},
      {"minutes", minutes, "1.5 min", None},
      {"minutes", minutes, "min", None},
      {"minutes", minutes, "-5", None},
      {"year", yearOrDate, "1995", "1995"},
      {"year", yearOrDate, " 1995 ", "1995"},
      {"year", yearOrDate, "1995-12-15", "1995"},
      {"year", yearOrDate, "15 Dec 1995", "1995"},
      {"year", yearOrDate, "December 15, 1995", "1995"},
      {"year", yearOrDate, "12/15/1995", "1995"},
      {"year", yearOrDate, "15.12.1995", "1995"},
      {"year", yearOrDate, "1995-12", "1995"},
      {"year", yearOrDate, "1e9", None},
      {"year", yearOrDate, "-5", None},
      {"year", yearOrDate, "-1995", None},
      {"year", yearOrDate, "1995 2000", None},
      {"year", yearOrDate, "15 12", None},
      {"year", yearOrDate, "about 1995", None},
      {"year", yearOrDate, "1995-12-15-01", None},
      {"year", yearOrDate, "15 De 1995", None},
  };
  // The rule and the input are streamed after a failed comparison, so the message points at the
  // failing row.
  for (const auto& c : cases) EXPECT_EQ(c.read(c.value), c.number) << c.rule << " " << c.value;
}

}  // namespace
}  // namespace reelbase::importer
