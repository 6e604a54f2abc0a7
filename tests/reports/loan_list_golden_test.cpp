#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "golden.h"
#include "loan_lending.h"
#include "report_fixture.h"
#include "reports/reports.h"

// Byte-exact loan lists through the lists' engine: the open loans on the printer, the whole
// history in a file, and a list long enough for a second page. Today is 2024-04-09.
namespace reelbase::reports::testing {
namespace {

using platform::Key;

struct LoanCase {
  const char* name;
  std::vector<Key> keys;
  bool printer;
  std::function<void(ReportFixture&)> setup;
};

class LoanListGolden : public ::testing::TestWithParam<LoanCase> {};

TEST_P(LoanListGolden, MatchesGoldenBytes) {
  const LoanCase& c = GetParam();
  ReportFixture f;
  c.setup(f);
  for (Key key : c.keys) f.press(key);
  loanList(f.context());
  EXPECT_EQ(f.terminal.pending(), 0u);
  if (c.printer) {
    EXPECT_TRUE(f.shown("Sent to /")) << f.screenText();
  }
  expectGolden(c.name, c.printer ? f.printed() : f.file("MOVIES.LST"));
}

// Keys: Open (Enter) or History (Tab, Enter); then Print (Enter) and OK on "Sent to", or File
// (Tab, Enter) and Enter in the file dialog.
const LoanCase Cases[] = {
    {"loan_list_printer", {Key::Enter, Key::Enter, Key::Enter}, true, fourLoans},
    {"loan_history_file",
     {Key::Tab, Key::Enter, Key::Tab, Key::Enter, Key::Enter},
     false,
     fourLoans},
    // 49 loans fill the first page; the 50th starts page 2 under the header again.
    {"loan_list_page_break",
     {Key::Enter, Key::Tab, Key::Enter, Key::Enter},
     false,
     [](ReportFixture& f) {
       auto films = numberedFilms("WAR", "BATTLE", 50);
       f.addFilms(films);
       std::vector<Lending> lendings;
       for (const auto& film : films) {
         lendings.push_back({film.title, "Friend", "2024-04-01", "2024-04-29", ""});
       }
       lendAll(f, lendings);
     }},
};

INSTANTIATE_TEST_SUITE_P(Loans, LoanListGolden, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no loan to list nothing is printed or written: the notice says so.
TEST(LoanList, NothingToListIsTold) {
  ReportFixture f;
  f.addFilms({film("DRAMA", "THE LONG ROAD")});
  f.press(Key::Enter);  // Open
  f.press(Key::Enter);  // OK on the notice
  loanList(f.context());
  EXPECT_TRUE(f.shown("There are no loans to list."));
  EXPECT_FALSE(f.printerUsed());
  EXPECT_FALSE(f.dir.exists("MOVIES.LST"));
}

}  // namespace
}  // namespace reelbase::reports::testing
