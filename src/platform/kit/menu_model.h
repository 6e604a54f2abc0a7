#pragma once

// The menu bar's tables, geometry, drawing and navigation, shared by the menu_*.cpp files.
// Only MenuBar uses this header.

#include <array>
#include <string>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/menu_bar.h"
#include "platform/screen/screen.h"
#include "platform/terminal/event.h"

namespace reelbase::kit::menu {

inline constexpr int MaxMenus = 10;
inline constexpr int MaxItems = 20;
inline constexpr int BarRow = 1;
inline constexpr int BoxTop = 2;
// The drop-down box ends at column 78 at the latest, so that its shadow fits on the screen.
inline constexpr int BoxRightLimit = 78;

// A title or an item: its text, the 1-based position of its access letter and its state.
struct Entry {
  std::u32string text;
  int access = 0;
  ItemState state = ItemState::Absent;

  bool present() const { return state != ItemState::Absent; }
  bool enabled() const { return state == ItemState::Enabled || state == ItemState::Checked; }
  bool separator() const { return text == U"-"; }
  // An enabled entry that can be chosen (a separator never can).
  bool choosable() const { return enabled() && !separator(); }
  bool hasAccess() const { return access >= 1 && access <= static_cast<int>(text.size()); }
  // The access letter, 0 when the position lies outside the text.
  char32_t accessLetter() const { return hasAccess() ? text[access - 1] : 0; }
  // Whether `letter` is this entry's access letter (a to z match their capitals).
  bool hasAccessLetter(char32_t letter) const;
};

struct Menu {
  Entry title;
  std::array<Entry, MaxItems> items;  // items[0] is item 1
};

struct Tables {
  std::array<Menu, MaxMenus> menus;  // menus[0] is menu 1
  const Menu& menu(int number) const { return menus[number - 1]; }
  Menu& menu(int number) { return menus[number - 1]; }
  static bool validMenu(int number) { return number >= 1 && number <= MaxMenus; }
  static bool validItem(int number) { return number >= 1 && number <= MaxItems; }
  bool titlePresent(int number) const { return validMenu(number) && menu(number).title.present(); }
  bool titleEnabled(int number) const { return validMenu(number) && menu(number).title.enabled(); }
};

// A menu choice; menu 0 means none.
struct Choice {
  int menu = 0;
  int item = 0;
};

// Geometry (menu_layout.cpp). A title's area is a blank, its text and a blank.
struct TitlePlace {
  int areaLeft = 0;  // 0 when the title is absent
  int textLeft = 0;
  int areaRight = 0;
};
TitlePlace placeTitle(const Tables& tables, int menu);
bool titlesFit(const Tables& tables);
// The title whose area holds the column (0 when none); only enabled titles count.
int titleAt(const Tables& tables, int column);
// The item numbers of a menu's present items, top to bottom.
std::vector<int> shownItems(const Menu& menu);
// The drop-down box of a menu, frame included; an empty Rect when it has no items.
Rect dropDownBox(const Tables& tables, int menu);
// The item shown at a screen position inside an open menu's box, 0 when none.
int itemAt(const Tables& tables, int menu, int row, int column);

// Drawing (menu_layout.cpp).
// Row 1: the bar; with `active` the access letters are shown and `selected` is highlighted.
void drawBar(platform::Screen& screen, const Tables& tables, const MenuColours& colours,
             bool active, int selected);
// The drop-down box of `menu` with its shadow; `selectedItem` (0 = none) is highlighted.
void drawDropDown(platform::Screen& screen, const Tables& tables, const MenuColours& colours,
                  int menu, int selectedItem);

// Navigation (menu_session.cpp).
// Whether an event read outside the menus starts them: F10, Alt+letter, a press on row 1.
bool startsMenus(const platform::Event& event);
// Runs the menus from the event that started them until a choice or a cancel, and restores
// the screen. `last` receives the last event read.
Choice runMenus(Kit& kit, const Tables& tables, const MenuColours& colours,
                const platform::Event& first, platform::Event& last);

}  // namespace reelbase::kit::menu
