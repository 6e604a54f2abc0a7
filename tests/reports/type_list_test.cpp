#include <gtest/gtest.h>

#include "golden.h"
#include "platform/printer/print_failure.h"
#include "report_fixture.h"
#include "reports/reports.h"
#include "shell/dispatch.h"

namespace reelbase::reports::testing {
namespace {

using platform::Key;

// Types in the list box: DRAMA, HORROR (no movies), WESTERN, ZOMBIE (no movies, nothing after).
void typeCatalogue(ReportFixture& f) {
  f.addFilms(numberedFilms("DRAMA", "TEARS", 49));
  f.addFilms({film("WESTERN", "HIGH NOON")});
  f.addTypes({"HORROR", "ZOMBIE"});
}

void chooseEntry(ReportFixture& f, int entry) {
  f.press({Key::Tab, Key::Tab});  // OK, Cancel, then the list
  for (int i = 1; i < entry; ++i) f.press(Key::Down);
  f.press(Key::Enter);
}

// Three passes in one command. DRAMA: the empty line and 48 movies fill the 49 lines of page 1.
// DRAMA again: the remembered type is DRAMA, so no empty line and 49 movies on page 1. HORROR
// has no movies: the seek lands on WESTERN, and the pass prints its header and the count 0.
// The reset codes come once, when the user stops.
TEST(TypeList, PassesShareTheRememberedTypeAndEndWithTheResetCodes) {
  ReportFixture f;
  typeCatalogue(f);
  f.press(Key::Enter);              // DRAMA
  f.press(Key::Enter);              // Do Another: Yes
  f.press(Key::Enter);              // DRAMA
  f.press(Key::Enter);              // Yes
  chooseEntry(f, 2);                // HORROR
  f.press({Key::Tab, Key::Enter});  // No
  f.press(Key::Enter);              // OK on "Sent to ..."
  typeList(f.context());
  EXPECT_EQ(f.terminal.pending(), 0u);
  EXPECT_TRUE(f.shown("Movie Type was completed."));
  EXPECT_TRUE(f.shown("Do Another???"));
  expectGolden("type_list_passes", f.printed());
}

// A print command that fails on the first type shows it then, not after "Do Another???".
TEST(TypeList, AFailingPrinterShowsBeforeTheQuestion) {
  ReportFixture f;
  typeCatalogue(f);
  f.printerSetting = "|head -c 1 > /dev/null; echo 'no such queue' >&2; exit 2";
  chooseEntry(f, 1);                // DRAMA
  f.press({Key::Tab, Key::Enter});  // No, were the question asked
  try {
    typeList(f.context());
    ADD_FAILURE() << "no error";
  } catch (const platform::PrintFailure& failure) {
    EXPECT_EQ(failure.advice(), "The print command failed with exit status 2:|no such queue");
  }
  EXPECT_FALSE(f.shown("Do Another???"));
}

TEST(TypeList, LastTypeRunsToTheEndOfTheTable) {
  ReportFixture f;
  typeCatalogue(f);
  chooseEntry(f, 3);                // WESTERN
  f.press({Key::Tab, Key::Enter});  // No
  f.press(Key::Enter);              // OK on "Sent to ..."
  typeList(f.context());
  expectGolden("type_list_last_type", f.printed());
}

TEST(TypeList, TypeWithNothingAtOrAfterItAsksToTryAgain) {
  ReportFixture f;
  typeCatalogue(f);
  chooseEntry(f, 4);                // ZOMBIE
  f.press(Key::Enter);              // Try again: Yes
  chooseEntry(f, 4);                // ZOMBIE
  f.press({Key::Tab, Key::Enter});  // No
  typeList(f.context());
  EXPECT_EQ(f.terminal.pending(), 0u);
  EXPECT_TRUE(f.shown("Movie Type does not exist in the"));
  EXPECT_TRUE(f.shown("File!!!  Try Again??"));
  EXPECT_FALSE(f.printerUsed());
}

TEST(TypeList, CancelAndEscapeInTheListPrintNothing) {
  for (auto keys : {std::vector<Key>{Key::Escape}, std::vector<Key>{Key::Tab, Key::Enter}}) {
    ReportFixture f;
    typeCatalogue(f);
    for (Key key : keys) f.press(key);
    typeList(f.context());
    EXPECT_TRUE(f.shown("DRAMA"));
    EXPECT_FALSE(f.printerUsed());
    EXPECT_TRUE(shell::errorsHandled(typeList));
  }
}

TEST(TypeList, EmptyTypesTableGivesANotice) {
  ReportFixture f;
  f.addFilms({film("DRAMA", "ONE")}, false);
  f.press(Key::Enter);
  typeList(f.context());
  EXPECT_EQ(f.terminal.pending(), 0u);
  EXPECT_TRUE(f.shown("There are no Movie Types in this Table"));
  EXPECT_FALSE(f.printerUsed());
}

}  // namespace
}  // namespace reelbase::reports::testing
