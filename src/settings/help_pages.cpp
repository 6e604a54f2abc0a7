/*
 * Holds the program's eleven help pages and shows one of them in a message box. showHelp takes a
 * page number from 1 to 11, joins that page's non-null lines into one string, and passes it to
 * messageBox in Cut mode inside a box whose right edge is the page's lastColumn. Each stored line
 * ends with "|", the separator the other message boxes of this program put between lines, and "||"
 * after a title leaves an empty line under it. The Add and Edit pages share four stored lines
 * through the EntryLine constants.
 */
#include <array>
#include <string>

#include "settings/settings.h"

namespace reelbase::settings {

namespace {

// One page: the right edge of its box and up to nine stored lines of text.
struct HelpPage {
  // Pages 4 and 6 use 64; every other page uses 69.
  int lastColumn;
  std::array<const char*, 9> lines;  // joined as they stand; unused lines are null
};

// Lines 4 to 7 of the first two pages are the same stored lines.
constexpr const char* EntryLine4 = "  use the TAB or SHIFT-TAB key to move from entry to |";
// Continues EntryLine4's sentence; the four shared lines run from each page's own "You must|" line
// to its own closing line, so any change to their wording has to read right on both the Add page
// and the Edit page.
constexpr const char* EntryLine5 = "  entry or you can can click on the entry with the left|";
constexpr const char* EntryLine6 = "  mouse button. Then simply enter the information that|";
constexpr const char* EntryLine7 = "  you wish to enter. Pressing Return or clicking on OK|";

// A page's place in this array is its number for showHelp, so inserting a page renumbers every
// page after it. Pages 4, 5 and 6 have eight lines and end in nullptr; the others fill all nine.
const std::array<HelpPage, 11> Pages = {{
    {69,
     {"                      Adding Movies||",
      "  You can add any Movie that you wish simply by selecting|",
      "  the Add menu option or by pressing the F1 KEY. You must|", EntryLine4, EntryLine5,
      EntryLine6, EntryLine7, "  enters the movie and places it in the proper order|",
      "  automatically."}},
    {69,
     {"                      Editing Movies||",
      "  You can edit any recipe that you wish simply by selecting|",
      "  the Edit menu option or by pressing the F2 KEY. You must|", EntryLine4, EntryLine5,
      EntryLine6, EntryLine7, "  finishes the edit and places the movie in the proper|",
      "  order automatically."}},
    {69,
     {"                      Deleting Movies||",
      "  DELETING MOVIES GETS RID OF THE MOVIE PERMANENTLY!|",
      "  This option allows you to delete a movie from your|",
      "  Database. Be sure you really want to do this before|",
      "  you click on OK. You can access this option by selecting|",
      "  the delete option from the main menu or by pressing|",
      "  the F3 key. If you delete a movie, then later decide you|",
      "  did not want to delete it you must re-enter it from the|", "  Add option."}},
    {64,
     {"                   Looking At Movies||",
      "  You can look at the entire list of movies 1 at |",
      "  a time by selecting the look at movies option |",
      "  from the main menu or by pressing the F4 KEY. This |",
      "  This will also tell you what movie you are looking at |",
      "  and the total number of movies that you have on file.|",
      "  You can go forward or backward through the movies or|",
      "  quit at any time you like. This also allows editing. |", nullptr}},
    {69,
     {"                      Finding Movies||",
      "  You can find any movie by a part of its title, of the|",
      "  name of one of its stars or of its type. Select the Find|",
      "  Movie option or press the F5 KEY and type what you know;|",
      "  the list below shows every movie that matches as you type.|",
      "  Use the arrow keys, PgUp, PgDn or the mouse to choose one,|",
      "  then press Return to look at it, F2 to edit it or F3 to|",
      "  delete it. Press Esc to leave the list.", nullptr}},
    {64,
     {"                   Changing Colors||", "  You can change the background color that appears|",
      "  on your screen by simply choosing the Change Color|",
      "  option from the menu and selecting the color you like.|",
      "  If you want to change colors at any time, please feel |",
      "  free to do so. If you start the program without the|",
      "  color file, you will be given the chance to choose|", "  a new color. |", nullptr}},
    {69,
     {"                      Backing up Database||",
      "  You can backup your database to either your A: or|",
      "  B: floppy drive any time you wish by simply choosing|",
      "  the Backup option from the utilities menu. Please |",
      "  be sure that there is a disk in the correct drive|",
      "  with sufficient free space to hold all of your active|",
      "  files. This will include your database, name file, color|",
      "  file and default printer file. If there is not enough room|",
      "  on the floppy disk the backup will not complete."}},
    {69,
     {"                      Restoring Database||",
      "  You can bring your database back from a backup on your|",
      "  A: or B: floppy drive by choosing the Restore option|",
      "  from the utilities menu. The backup is checked first,|",
      "  then both databases are shown side by side with their|",
      "  number of movies and the time of their last change.|",
      "  If you answer Yes, your database is replaced and the old|",
      "  one is kept as REELBASE.DB.before-restore. The name,|",
      "  color and printer files on the disk are restored too."}},
    {69,
     {"                      Printer Options||",
      "  You can either define your printer to be one of the|",
      "  printers supplied with this program or you can create|",
      "  a new printer. If you choose to create a new printer |",
      "  this will require you to consult the manual that came|",
      "  with your printer. Please be aware that these commands|",
      "  only work when you print to your printer and not when|",
      "  you print to a file. The printer drivers that are supplied|",
      "  have been tested, but, you will have to test your own."}},
    {69,
     {"                      Statistics||",
      "  The Statistics option of the Reports menu shows your|",
      "  collection at a glance: the number of movies and types,|",
      "  the total and average length, the oldest and newest year|",
      "  and the share of each personal rating. Press Right, Left|",
      "  or a page's letter for charts of the movies per type,|",
      "  decade and MPAA rating and of the twenty actors seen most|",
      "  often; Up and Down scroll a long chart. Empty values are|",
      "  counted as unknown. Press Esc to leave."}},
    {69,
     {"                      Lending Movies||",
      "  Press F7 in Look at Movies or in the find list to lend|",
      "  the movie shown: type the borrower (a name lent to before|",
      "  is offered as you type), the dates and a note. F7 on a|",
      "  movie that is out gives it back. The Loans option or the|",
      "  F8 KEY lists the movies that are out, overdue ones first;|",
      "  type part of a name or a title to narrow the list. Return|",
      "  gives the loan back, F2 changes its due date or note and|",
      "  F4 shows every loan made. Press Esc to leave the list."}},
}};

}  // namespace

// Any number outside 1 to 11 shows nothing.
void showHelp(Context& ctx, int page) {
  // Pages.size() is cast to int so both bounds are compared as signed int.
  if (page < 1 || page > static_cast<int>(Pages.size())) return;
  const auto& help = Pages[page - 1];
  std::string text;
  // Lines are joined with nothing between them; the line breaks come from the "|" each stored line
  // carries, and null entries just end the page sooner.
  for (const char* line : help.lines) {
    if (line) text += line;
  }
  // Only the right edge changes from page to page; the other three box values are the same for all
  // pages.
  ctx.kit.messageBox(kit::PrintMode::Cut, text, kit::Rect{7, 9, 19, help.lastColumn});
}

}  // namespace reelbase::settings
