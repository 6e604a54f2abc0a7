#pragma once

#include <memory>
#include <string_view>

#include "platform/kit/kit.h"

namespace reelbase::kit {

enum class ItemState { Absent, Disabled, Enabled, Checked };

struct MenuColours {
  int normalFg = 0, normalBg = 7;
  int accessFg = 4;
  int disabledFg = 8;
  int selectedFg = 15, selectedBg = 0;
  int selectedAccessFg = 12;
};

// The pull-down menu bar on row 1: up to 10 menus of up to 20 items, access letters, shortcut
// keys and the pending menu choice that the program's dispatch takes.
class MenuBar {
 public:
  explicit MenuBar(Kit& kit);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // All menus and items absent, no shortcuts, default colours, no pending choice.
  void init();
  // `access` is the 1-based position of the access letter in the text.
  void setTitle(int menu, std::string_view text, int access, ItemState state = ItemState::Enabled);
  void setItem(int menu, int item, std::string_view text, int access,
               ItemState state = ItemState::Enabled);
  void setShortcut(int menu, int item, platform::Event key);
  void setColours(const MenuColours& colours);
  // Places the titles. When they do not fit in 80 columns: beep, clear the screen, print
  // "Menu bar longer than screen!  Cannot function!" and end the program (ProgramEnd).
  void layout();
  // Row 1: 80 blanks in the bar colours with the titles on it.
  void show();

  // Blocks for one event and returns it. A shortcut of an enabled item becomes the pending
  // choice; F10 (Alt), Alt+letter or a click on row 1 runs the pull-down menus first.
  platform::Event readKey();

  bool choicePending() const;
  // The pending menu number (0 when none); clears the choice and remembers its item.
  int takeMenu();
  // The item of the choice taken by the last takeMenu().
  int takenItem() const;

  // Where the kit placed a title's text and a drop-down box (for the program's tests).
  int titleColumn(int menu) const;
  Rect dropDownBox(int menu) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace reelbase::kit
