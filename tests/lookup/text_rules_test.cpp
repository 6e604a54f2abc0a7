/*
 * Table-driven checks of two lookup text helpers. cleanText is expected to drop terminal escape
 * sequences, control and invisible format characters and bytes that are not valid UTF-8, collapse
 * runs of whitespace, trim, and compose to NFC. queryOf and firstYear are expected to pull a
 * four-digit year out of a typed title or a separate year field. Each row streams its input into
 * the failure message, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include "lookup/title_query.h"
#include "lookup/untrusted_text.h"

namespace reelbase::lookup {
namespace {

TEST(CleanText, RemovesWhatMustNeverReachTheScreen) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Each escape sequence must go whole, with its parameters and terminator. The blanks around a
  // removed part then collapse to one, so "red \x1b[31mtext" becomes "red text". An escape cut off
  // at the very end is dropped too.
  const Case cases[] = {
      {"Heat", "Heat"},
      {"  two   blanks\tand\r\nlines  ", "two blanks and lines"},
      {"red \x1b[31mtext\x1b[0m", "red text"},            // CSI
      {"title\x1b]0;window title\x07 end", "title end"},  // OSC ended by BEL
      {"link\x1b]8;;http://x\x1b\\here", "linkhere"},     // OSC ended by ESC backslash
      {"esc\x1b"
       "c reset",
       "esc reset"},  // a two-character escape
      {"c1 \xc2\x9b"
       "2J csi",
       "c1 csi"},  // the one-character CSI
      {"bell\x07 and nul", "bell and nul"},
      {"stray \xff\xfe bytes \xc3", "stray bytes"},
      {"overlong \xc0\xaf slash", "overlong slash"},
      {"Ame\xcc\x81lie", "Am\xc3\xa9lie"},  // NFC
      {"\xe5\x8d\x83\xe3\x81\xa8\xe5\x8d\x83\xe5\xb0\x8b",
       "\xe5\x8d\x83\xe3\x81\xa8\xe5\x8d\x83\xe5\xb0\x8b"},
      {"bidi \xe2\x80\xae"
       "evil",
       "bidi evil"},  // an invisible format character
      {"trailing escape \x1b", "trailing escape"},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanText(c.in), c.out) << c.in;
}

TEST(TitleQuery, TakesTheYearOutOfTheTitle) {
  struct Case {
    const char* title;
    const char* yearField;
    const char* searched;
    int year;
    bool whole;
  };
  // A year comes out only in parentheses or as a last word, and only if it is plausible: 2049, 451
  // and a title that is only "1917" stay whole. A four-digit year field overrides the title's
  // year, and "19" counts as none. whole is expected only for a bare trailing year.
  const Case cases[] = {
      {"Heat (1995)", "", "Heat", 1995, false},
      {"Heat 1995", "", "Heat", 1995, true},
      {"  Heat  ", "", "Heat", 0, false},
      {"Heat", "1995", "Heat", 1995, false},
      {"Heat (1995)", "1996", "Heat", 1996, false},  // the year field wins
      {"1917", "", "1917", 0, false},                // a title that is only a year
      {"2001: A Space Odyssey", "", "2001: A Space Odyssey", 0, false},
      {"Blade Runner 2049", "", "Blade Runner 2049", 0, false},  // no year that far ahead
      {"Fahrenheit 451", "", "Fahrenheit 451", 0, false},
      {"Heat (95)", "", "Heat (95)", 0, false},
      {"Heat", "19", "Heat", 0, false},
  };
  for (const Case& c : cases) {
    TitleQuery query = queryOf(c.title, c.yearField);
    EXPECT_EQ(query.title, c.searched) << c.title;
    EXPECT_EQ(query.year, c.year) << c.title;
    EXPECT_EQ(query.whole.has_value(), c.whole) << c.title;
  }
  // firstYear takes the first run of exactly four digits: the ISO date and the range both give
  // 1995. A five-digit run and 0999 give 0.
  EXPECT_EQ(firstYear("+1995-12-15T00:00:00Z"), 1995);
  EXPECT_EQ(firstYear("1995–1998"), 1995);
  EXPECT_EQ(firstYear("12345 and 0999"), 0);
}

}  // namespace
}  // namespace reelbase::lookup
