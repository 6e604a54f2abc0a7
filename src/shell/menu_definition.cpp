/*
 * Builds the menu bar from two tables. Entries holds each menu's title (item 0) and its items with
 * their text and access number, and Shortcuts binds keys to items of menu 1. init clears the bar
 * first, and layout runs only after all titles, items, shortcuts and colours are set. The item
 * numbers must match the dispatch routes, since a taken item with no route does nothing.
 */
#include "shell/menu_definition.h"

#include <array>

namespace reelbase::shell {

namespace {

using platform::Event;
using platform::Key;

struct MenuEntry {
  int menu;
  int item;  // 0 for the title
  const char* text;
  // Passed unchanged to setTitle and setItem.
  int access;
};

constexpr std::array<MenuEntry, 36> Entries = {{
    {1, 0, "Movies", 1},
    {1, 1, "Add Movie         F1", 1},
    {1, 2, "Edit Movie        F2", 1},
    {1, 3, "Delete Movie      F3", 1},
    {1, 4, "Look at Movies    F4", 1},
    {1, 5, "Find Movie        F5", 1},
    {1, 6, "Loans             F8", 2},
    {1, 7, "-", 0},
    {1, 8, "Exit          Ctrl-X", 2},
    {2, 0, "Utilities", 1},
    {2, 1, "Backup", 1},
    {2, 2, "Restore", 1},
    {2, 3, "Color", 1},
    {2, 4, "Name", 1},
    {2, 5, "Printer", 1},
    {2, 6, "Export", 1},
    {2, 7, "Import", 1},
    {3, 0, "Reports", 1},
    {3, 1, "Summary", 1},
    {3, 2, "Complete", 1},
    {3, 3, "Type", 1},
    {3, 4, "Alphabetical", 1},
    {3, 5, "Statistics", 5},
    {3, 6, "Loan List", 1},
    {4, 0, "Help", 1},
    {4, 1, "Add Movies", 1},
    {4, 2, "Edit Movies", 1},
    {4, 3, "Delete Movies", 1},
    {4, 4, "Look at Movies", 1},
    {4, 5, "Find Movies", 1},
    {4, 6, "Change Colors", 1},
    {4, 7, "Backup Database", 1},
    {4, 8, "Restore Database", 1},
    {4, 9, "Printer Options", 1},
    {4, 10, "Statistics", 1},
    {4, 11, "Loans", 4},
}};

struct Shortcut {
  // Matches the key shown in that item's text; for example, F8 goes to item 6, Loans.
  int item;  // of menu 1
  Event key;
};

const std::array<Shortcut, 7> Shortcuts = {{
    {1, Event::of(Key::F1)},
    {2, Event::of(Key::F2)},
    {3, Event::of(Key::F3)},
    {4, Event::of(Key::F4)},
    {5, Event::of(Key::F5)},
    {6, Event::of(Key::F8)},
    {8, Event::ctrl('X')},
}};

}  // namespace

void defineMenuBar(kit::MenuBar& menu) {
  menu.init();
  for (const auto& entry : Entries) {
    if (entry.item == 0) {
      menu.setTitle(entry.menu, entry.text, entry.access);
    } else {
      menu.setItem(entry.menu, entry.item, entry.text, entry.access);
    }
  }
  // Every shortcut is set on menu 1.
  for (const auto& shortcut : Shortcuts) menu.setShortcut(1, shortcut.item, shortcut.key);
  menu.setColours(kit::MenuColours{});
  menu.layout();
}

}  // namespace reelbase::shell
