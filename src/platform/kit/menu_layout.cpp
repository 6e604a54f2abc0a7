/*
 * Computes where titles and drop-down boxes go and draws them into the screen's cells. placeTitle
 * lays the present titles out left to right from column 2, and the fit test, the title hit test
 * and the box's left edge all come from it. Positions are worked out again from the tables on each
 * call, not stored. dropDownBox sizes a box from the present items and keeps it within
 * BoxRightLimit; itemAt and drawDropDown both use that box. Drawing writes text first and then
 * recolours single cells for access letters and the shadow.
 */
#include <algorithm>

#include "platform/kit/menu_model.h"
#include "platform/screen/glyphs.h"

namespace reelbase::kit::menu {

namespace {

namespace glyph = platform::glyph;
using platform::Screen;

// The first title's area starts here; each next one starts two columns after the previous text.
constexpr int FirstAreaLeft = 2;
// A box is its longest item plus four cells: two sides, the mark cell and a trailing blank.
constexpr int BoxExtraWidth = 4;
// With the limit of 78 this is 74, so no box is wider than 78 cells.
constexpr int LongestItemLimit = BoxRightLimit - BoxExtraWidth;

// Only a to z are folded; every other character compares as it is.
char32_t foldAscii(char32_t ch) {
  return ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch;
}

int longestItem(const Menu& menu) {
  int longest = 0;
  for (int item : shownItems(menu)) {
    longest = std::max(longest, static_cast<int>(menu.items[item - 1].text.size()));
  }
  // Longer texts are capped here and cut to the box width in drawItem.
  return std::min(longest, LongestItemLimit);
}

// Changes the colours of a range of cells and keeps their characters.
void paint(Screen& screen, int row, int left, int right, int fg, int bg) {
  for (int column = left; column <= right; ++column) {
    platform::Cell& cell = screen.at(row, column);
    cell.fg = static_cast<std::uint8_t>(fg);
    cell.bg = static_cast<std::uint8_t>(bg);
  }
}

// An entry's text at a column, in its colours, with the access letter marked when asked.
void writeEntry(Screen& screen, int row, int column, std::u32string_view text, const Entry& entry,
                bool showAccess, int fg, int bg, int accessFg) {
  screen.write(row, column, text, fg, bg);
  // The letter is marked only for an enabled entry whose access position lies within the text as
  // written. In a drop-down that text may be cut, so a letter past the cut is not marked.
  if (showAccess && entry.enabled() && entry.access <= static_cast<int>(text.size()) &&
      entry.hasAccess()) {
    screen.at(row, column + entry.access - 1).fg = static_cast<std::uint8_t>(accessFg);
  }
}

void drawTitle(Screen& screen, const Entry& title, const TitlePlace& place,
               const MenuColours& colours, bool active, bool selected) {
  int fg = title.enabled() ? colours.normalFg : colours.disabledFg;
  int bg = colours.normalBg;
  int accessFg = colours.accessFg;
  if (selected) {
    fg = colours.selectedFg;
    bg = colours.selectedBg;
    accessFg = colours.selectedAccessFg;
  }
  // The area is clipped at the last screen column.
  paint(screen, BarRow, place.areaLeft, std::min(place.areaRight, Screen::Columns), fg, bg);
  writeEntry(screen, BarRow, place.textLeft, title.text, title, active, fg, bg, accessFg);
}

void drawFrame(Screen& screen, const Rect& box, int fg, int bg) {
  // The top and bottom edges are the box width less the two corners.
  std::u32string middle(box.width() - 2, glyph::SingleHorizontal);
  screen.write(box.top, box.left, glyph::SingleTopLeft + middle + glyph::SingleTopRight, fg, bg);
  screen.write(box.bottom, box.left, glyph::SingleBottomLeft + middle + glyph::SingleBottomRight,
               fg, bg);
  for (int row = box.top + 1; row < box.bottom; ++row) {
    screen.write(row, box.left, std::u32string(1, glyph::SingleVertical), fg, bg);
    screen.write(row, box.right, std::u32string(1, glyph::SingleVertical), fg, bg);
  }
}

void drawItem(Screen& screen, const Rect& box, int row, const Entry& item,
              const MenuColours& colours, bool selected) {
  int inner = box.width() - 2;
  // A separator is drawn across the whole width with tees that join the side frame.
  if (item.separator()) {
    std::u32string line = glyph::SingleTeeLeft + std::u32string(inner, glyph::SingleHorizontal) +
                          glyph::SingleTeeRight;
    screen.write(row, box.left, line, colours.normalFg, colours.normalBg);
    return;
  }
  int fg = item.enabled() ? colours.normalFg : colours.disabledFg;
  int bg = colours.normalBg;
  int accessFg = colours.accessFg;
  if (selected) {
    fg = colours.selectedFg;
    bg = colours.selectedBg;
    accessFg = colours.selectedAccessFg;
  }
  // The inner width less the mark cell and the trailing blank: the longest item of 6 gives width
  // 10, inner 8 and text 6.
  int textWidth = inner - 2;
  std::u32string text = item.text.substr(0, textWidth);
  text.resize(textWidth, U' ');
  char32_t mark = item.state == ItemState::Checked ? glyph::CheckMark : U' ';
  // The mark, the padded text and a blank fill the inner width exactly, which also clears leftover
  // cells.
  screen.write(row, box.left + 1, mark + text + U' ', fg, bg);
  // Writes the same text again at its own column so that writeEntry can recolour the access
  // letter.
  writeEntry(screen, row, box.left + 2, text, item, true, fg, bg, accessFg);
}

// Dark grey on black with the characters kept: two columns right of the box from its second
// row, and the row below it from its third column, as the kit's windows have.
void drawShadow(Screen& screen, const Rect& box) {
  auto shade = [&](int row, int column) {
    // Cells beyond the screen edge are skipped.
    if (!Screen::contains(row, column)) return;
    platform::Cell& cell = screen.at(row, column);
    cell.fg = platform::colour::DarkGrey;
    cell.bg = platform::colour::Black;
  };
  for (int row = box.top + 1; row <= box.bottom; ++row) {
    shade(row, box.right + 1);
    shade(row, box.right + 2);
  }
  for (int column = box.left + 2; column <= box.right + 2; ++column) shade(box.bottom + 1, column);
  screen.settle();  // a wide character the shadow's edge cuts shows a blank
}

}  // namespace

bool Entry::hasAccessLetter(char32_t letter) const {
  return hasAccess() && foldAscii(accessLetter()) == foldAscii(letter);
}

// Walks the present titles in order. With two titles of 4 characters, the first has area 2 to 7
// and text from 3; the next area starts at 8 with text from 9 and area right 13. Each area is a
// blank, the text and a blank, and areas touch.
TitlePlace placeTitle(const Tables& tables, int menu) {
  if (!tables.titlePresent(menu)) return {};
  int areaLeft = FirstAreaLeft;
  for (int number = 1; number <= MaxMenus; ++number) {
    if (!tables.titlePresent(number)) continue;
    int textLeft = areaLeft + 1;
    int textRight = textLeft + static_cast<int>(tables.menu(number).title.text.size()) - 1;
    if (number == menu) return {areaLeft, textLeft, textRight + 1};
    areaLeft = textRight + 2;
  }
  return {};
}

// Only the last present title needs checking, since each title is placed to the right of the one
// before it.
bool titlesFit(const Tables& tables) {
  for (int number = MaxMenus; number >= 1; --number) {
    if (tables.titlePresent(number)) return placeTitle(tables, number).areaRight <= Screen::Columns;
  }
  return true;
}

// Disabled titles are skipped, so a press on one hits nothing.
int titleAt(const Tables& tables, int column) {
  for (int number = 1; number <= MaxMenus; ++number) {
    if (!tables.titleEnabled(number)) continue;
    TitlePlace place = placeTitle(tables, number);
    if (column >= place.areaLeft && column <= place.areaRight) return number;
  }
  return 0;
}

std::vector<int> shownItems(const Menu& menu) {
  std::vector<int> items;
  for (int item = 1; item <= MaxItems; ++item) {
    if (menu.items[item - 1].present()) items.push_back(item);
  }
  return items;
}

Rect dropDownBox(const Tables& tables, int menu) {
  if (!tables.titlePresent(menu)) return {};
  const Menu& entries = tables.menu(menu);
  int count = static_cast<int>(shownItems(entries).size());
  // An empty Rect has top 0, which drawDropDown tests for.
  if (count == 0) return {};
  int width = longestItem(entries) + BoxExtraWidth;
  // The frame starts one column left of the title's area, unless the box would pass BoxRightLimit.
  // For example, width 10 and area left 72 give min(71, 69) = 69, so the box spans 69 to 78.
  int left = std::min(placeTitle(tables, menu).areaLeft - 1, BoxRightLimit - width + 1);
  // The frame rows sit around the items: the top is row 2 and the bottom is 2 + count + 1.
  return {BoxTop, left, BoxTop + count + 1, left + width - 1};
}

int itemAt(const Tables& tables, int menu, int row, int column) {
  Rect box = dropDownBox(tables, menu);
  // Only cells strictly inside the frame count; inner rows map to the shown items in order, so row
  // box.top + 1 is the first one.
  if (row <= box.top || row >= box.bottom || column <= box.left || column >= box.right) return 0;
  return shownItems(tables.menu(menu))[row - box.top - 1];
}

void drawBar(Screen& screen, const Tables& tables, const MenuColours& colours, bool active,
             int selected) {
  // The whole row is blanked first, so a title that has become absent leaves nothing behind.
  screen.write(BarRow, 1, std::u32string(Screen::Columns, U' '), colours.normalFg,
               colours.normalBg);
  for (int number = 1; number <= MaxMenus; ++number) {
    if (!tables.titlePresent(number)) continue;
    // A title is highlighted only while the bar is active.
    drawTitle(screen, tables.menu(number).title, placeTitle(tables, number), colours, active,
              active && number == selected);
  }
}

void drawDropDown(Screen& screen, const Tables& tables, const MenuColours& colours, int menu,
                  int selectedItem) {
  Rect box = dropDownBox(tables, menu);
  if (box.top == 0) return;  // no items, no box
  drawFrame(screen, box, colours.normalFg, colours.normalBg);
  int row = box.top + 1;
  for (int item : shownItems(tables.menu(menu))) {
    drawItem(screen, box, row++, tables.menu(menu).items[item - 1], colours, item == selectedItem);
  }
  // The shadow is drawn last because it recolours cells to the right of the box and below it.
  drawShadow(screen, box);
}

}  // namespace reelbase::kit::menu
