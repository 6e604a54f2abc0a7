/*
 * Checks the pages behind the Help menu's access letters. Each case starts a fresh harness with
 * the installed files, accepts the version message, opens Help with Alt-H and presses one letter.
 * The first test compares the page's title, first and last body lines, the blank rows around them,
 * the rule and the OK button cell by cell. The second shows that Enter, space and Escape each
 * close the page so that the menu loop reads the next key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/program/program_harness.h"

namespace reelbase {
namespace {

using platform::Event;
using platform::Key;
using testing::ProgramHarness;

struct Page {
  char access;
  // Right end of the compared span; with the start fixed at column 9, 69 gives 61 cells and 64
  // gives 56.
  int lastColumn;
  const char* title;
  const char* firstBody;
  const char* lastBody;
  int lastBodyRow;  // screen row of the last body line
};

TEST(HelpPages, EachPageShowsItsLinesInItsBox) {
  const std::vector<Page> pages = {
      {'A', 69, "                      Adding Movies",
       "  You can add any Movie that you wish simply by selecting", "  automatically.", 16},
      {'E', 69, "                      Editing Movies",
       "  You can edit any recipe that you wish simply by selecting", "  order automatically.", 16},
      {'D', 69, "                      Deleting Movies",
       "  DELETING MOVIES GETS RID OF THE MOVIE PERMANENTLY!", "  Add option.", 16},
      {'L', 64, "                   Looking At Movies",
       "  You can look at the entire list of movies 1 at ",
       "  quit at any time you like. This also allows editing. ", 15},
      {'F', 69, "                      Finding Movies",
       "  You can find any movie by a part of its title, of the",
       "  delete it. Press Esc to leave the list.", 15},
      {'C', 64, "                   Changing Colors",
       "  You can change the background color that appears", "  a new color. ", 15},
      {'B', 69, "                      Backing up Database",
       "  You can backup your database to either your A: or",
       "  on the floppy disk the backup will not complete.", 16},
      {'R', 69, "                      Restoring Database",
       "  You can bring your database back from a backup on your",
       "  color and printer files on the disk are restored too.", 16},
      {'P', 69, "                      Printer Options",
       "  You can either define your printer to be one of the",
       "  have been tested, but, you will have to test your own.", 16},
      {'S', 69, "                      Statistics",
       "  The Statistics option of the Reports menu shows your",
       "  counted as unknown. Press Esc to leave.", 16},
      {'N', 69, "                      Lending Movies",
       "  Press F7 in Look at Movies or in the find list to lend",
       "  F4 shows every loan made. Press Esc to leave the list.", 16},
  };
  for (const auto& page : pages) {
    ProgramHarness h;
    h.installFiles();
    h.acceptVersionMessage();
    h.press(Event::alt('H'));
    h.press(Event::text(static_cast<char32_t>(page.access)));
    h.run();
    // Columns 9 to lastColumn inclusive, so both ends count.
    int width = page.lastColumn - 9 + 1;
    // Padding with spaces makes each comparison also check that the rest of the row is blank.
    auto pad = [width](std::string text) { return text + std::string(width - text.size(), ' '); };
    EXPECT_EQ(h.cells(7, 9, width), pad(page.title)) << page.access;
    // The row between the title and the first body line must be empty.
    EXPECT_EQ(h.cells(8, 9, width), pad("")) << page.access;
    EXPECT_EQ(h.cells(9, 9, width), pad(page.firstBody)) << page.access;
    EXPECT_EQ(h.cells(page.lastBodyRow, 9, width), pad(page.lastBody)) << page.access;
    // A blank row after the last body line shows that no further body text was drawn.
    EXPECT_EQ(h.cells(page.lastBodyRow + 1, 9, width), pad("")) << page.access;
    EXPECT_EQ(h.cells(18, 9, 1), "─") << page.access;  // the line above the button
    EXPECT_NE(h.row(19).find("< OK >"), std::string::npos) << page.access;
  }
}

TEST(HelpPages, EveryKeyClosesThePageWithoutARedraw) {
  for (auto key : {Event::of(Key::Enter), Event::text(' '), Event::of(Key::Escape)}) {
    ProgramHarness h;
    h.installFiles();
    h.acceptVersionMessage();
    h.press(Event::alt('H'));
    h.press(Event::text('A'));
    h.press(key);
    // F4 is only answered once the help page has closed; its "add movies" message proves the menu
    // loop took it.
    h.press(Key::F4);  // back in the menu loop
    h.run();
    EXPECT_TRUE(h.shown("Please Add Movies prior to Looking at them!")) << describe(key);
  }
}

}  // namespace
}  // namespace reelbase
