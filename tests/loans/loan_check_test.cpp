/*
 * Checks checkLoan, which validates a borrower's name, the lent and due dates and a note against a
 * fixed today before anything is stored. It also checks checkReturnDate, which validates a typed
 * return date against an open loan. Refusals are matched by a fragment of their message. Accepted
 * requests are checked for trimmed values, ISO dates, today standing in for an empty lent date,
 * and the list of non-ISO readings reported back.
 */
#include <gtest/gtest.h>

#include "loan_fixture.h"

namespace reelbase::loans {
namespace {

using loans::testing::Today;

struct RequestCase {
  LoanRequest request;
  const char* problem;  // a part of the refusal, nullptr when accepted
};

TEST(LoanCheck, RequestsAreCheckedBeforeAnythingIsStored) {
  // 31 characters, one more than the 30 allowed.
  const std::string longName(31, 'x');
  const RequestCase cases[] = {
      {{"Anna", "", "", ""}, nullptr},
      {{"  Zoë  ", "2026-12-01", "2026-12-01", "one day"}, nullptr},
      {{"", "", "", ""}, "the borrower's name is empty"},
      {{"   ", "", "", ""}, "the borrower's name is empty"},
      {{"Anna\x1b[2J", "", "", ""}, "control or invisible character"},
      {{"Anna\tB", "", "", ""}, "control or invisible character"},
      {{"Anna\xc2\x9b"
        "1m",
        "", "", ""},
       "control or invisible character"},  // C1 CSI
      {{"Anna", "", "", "bad\nnote"}, "the note holds a control"},
      {{longName, "", "", ""}, "longer than 30"},
      {{"Anna", "2026-02-30", "", ""}, "date lent: 2026-02-30 is not a date"},
      {{"Anna", "2026-12-14", "", ""}, "date lent 2026-12-14 is after today"},
      {{"Anna", "2026-12-10", "2026-12-09", ""}, "date due 2026-12-09 is before the date lent"},
      {{"Anna", "", "12.12.2026", ""}, "date due 2026-12-12 is before the date lent 2026-12-13"},
      {{"Anna", "", "03/04/2027", ""}, "could be 2027-03-04 or 2027-04-03"},
  };
  // The request's name and dates are attached to any failure inside this case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request.borrower + " " + c.request.lentOn + " " + c.request.due);
    auto checked = checkLoan(c.request, Today);
    // For a refusal, value must be empty and the message must contain the fragment; for an
    // acceptance, the message is printed only to explain a failure.
    if (c.problem) {
      EXPECT_FALSE(checked.value);
      EXPECT_NE(checked.problem.find(c.problem), std::string::npos) << checked.problem;
    } else {
      EXPECT_TRUE(checked.value) << checked.problem;
    }
  }
}

TEST(LoanCheck, AcceptedRequestIsStoredTrimmedWithItsReadingsTold) {
  // The due date is typed with dots, so it is read day first and reported as a reading; the empty
  // lent date becomes today.
  auto checked = checkLoan({"  Anna Łuk  ", "", "27.12.2026", " note "}, Today);
  ASSERT_TRUE(checked.value) << checked.problem;
  EXPECT_EQ(checked.value->borrower, "Anna Łuk");
  EXPECT_EQ(checked.value->lentOn, "2026-12-13");  // today
  EXPECT_EQ(checked.value->due, "2026-12-27");
  EXPECT_EQ(checked.value->note, "note");
  EXPECT_EQ(checked.value->readings,
            std::vector<std::string>{"date due 27.12.2026 read as 2026-12-27"});
  // Thirty wide characters are sixty cells: too long; fifteen fit.
  std::string wide;
  // The limit counts screen cells, not bytes or code points: sixteen of these two-cell characters
  // make 32 cells and are refused.
  for (int i = 0; i < 15; ++i) wide += "映";
  EXPECT_TRUE(checkLoan({wide, "", "", ""}, Today).value);
  EXPECT_FALSE(checkLoan({wide + "映", "", "", ""}, Today).value);
}

TEST(LoanCheck, ReturnDateNotBeforeLentNorAfterToday) {
  // An open loan lent before today; the return-date cases are checked against its lent date.
  store::Loan loan{1, 1, "Anna", "2026-12-01", "", "", "", {}};
  struct Case {
    const char* typed;
    const char* iso;
    const char* problem;
  };
  const Case cases[] = {
      {"", "2026-12-13", nullptr},
      {"2026-12-01", "2026-12-01", nullptr},
      {"12/05/2026", nullptr, "could be"},
      {"2026-11-30", nullptr, "date returned 2026-11-30 is before the date lent 2026-12-01"},
      {"2026-12-14", nullptr, "is after today"},
      {"2026-11-31", nullptr, "is not a date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh list for each case, passed so checkReturnDate can add its readings to it.
    std::vector<std::string> readings;
    auto checked = checkReturnDate(c.typed, loan, Today, readings);
    if (c.iso) {
      ASSERT_TRUE(checked.value) << checked.problem;
      EXPECT_EQ(*checked.value, c.iso);
    } else {
      EXPECT_FALSE(checked.value);
      EXPECT_NE(checked.problem.find(c.problem), std::string::npos) << checked.problem;
    }
  }
}

}  // namespace
}  // namespace reelbase::loans
