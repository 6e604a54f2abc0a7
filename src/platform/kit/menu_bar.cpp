/*
 * Keeps the menu tables, the shortcut list, the colours and the pending choice behind MenuBar, and
 * hands geometry, drawing and the interactive run to the menu functions. Each setter ignores menu
 * or item numbers out of range. readKey is the input path: a matching shortcut or a finished menu
 * run sets the pending choice, which the program checks with choicePending and then takes with
 * takeMenu and takenItem.
 */
#include "platform/kit/menu_bar.h"

#include <vector>

#include "platform/base/runtime_error.h"
#include "platform/base/text.h"
#include "platform/kit/menu_model.h"

namespace reelbase::kit {

namespace {

constexpr std::string_view TooLongMessage = "Menu bar longer than screen!  Cannot function!";
constexpr int TooLongStatus = 1;

struct Shortcut {
  platform::Event key;
  menu::Choice target;
};

// Everything init() resets.
struct BarData {
  menu::Tables tables;
  std::vector<Shortcut> shortcuts;
  MenuColours colours;
  menu::Choice pending;
  int takenItem = 0;
};

// The choice a shortcut key makes: its item, when the item and its menu are enabled.
menu::Choice shortcutChoice(const BarData& state, const platform::Event& event) {
  // Only the first shortcut with an equal key decides. If its menu or item is disabled, the result
  // is no choice and the search does not go on.
  for (const Shortcut& shortcut : state.shortcuts) {
    if (!(shortcut.key == event)) continue;
    const menu::Menu& target = state.tables.menu(shortcut.target.menu);
    // The item index is in range because setShortcut checked it before storing.
    bool enabled = target.title.enabled() && target.items[shortcut.target.item - 1].choosable();
    return enabled ? shortcut.target : menu::Choice{};
  }
  return {};
}

}  // namespace

// Derives from BarData so that init can reset every table while keeping the kit reference.
struct MenuBar::State : BarData {
  explicit State(Kit& kit) : kit(kit) {}
  Kit& kit;
};

MenuBar::MenuBar(Kit& kit) : state_(std::make_unique<State>(kit)) {}
MenuBar::~MenuBar() = default;

void MenuBar::init() {
  // Assigning through the BarData part resets it and leaves the kit reference untouched.
  static_cast<BarData&>(*state_) = BarData{};
}

void MenuBar::setTitle(int menu, std::string_view text, int access, ItemState state) {
  if (!menu::Tables::validMenu(menu)) return;
  state_->tables.menu(menu).title = {platform::decodeUtf8(text), access, state};
}

void MenuBar::setItem(int menu, int item, std::string_view text, int access, ItemState state) {
  if (!menu::Tables::validMenu(menu) || !menu::Tables::validItem(item)) return;
  state_->tables.menu(menu).items[item - 1] = {platform::decodeUtf8(text), access, state};
}

void MenuBar::setShortcut(int menu, int item, platform::Event key) {
  if (!menu::Tables::validMenu(menu) || !menu::Tables::validItem(item)) return;
  // Binding a key that is already stored retargets it, so each key appears in the list once.
  for (Shortcut& shortcut : state_->shortcuts) {
    if (shortcut.key == key) {
      shortcut.target = {menu, item};
      return;
    }
  }
  state_->shortcuts.push_back({key, {menu, item}});
}

void MenuBar::setColours(const MenuColours& colours) {
  state_->colours = colours;
}

void MenuBar::layout() {
  if (menu::titlesFit(state_->tables)) return;
  state_->kit.beep();
  platform::Screen& screen = state_->kit.screen();
  screen.clear(platform::colour::White, platform::colour::Black);
  screen.write(1, 1, TooLongMessage, platform::colour::White, platform::colour::Black);
  state_->kit.present();
  // The message is presented before the throw so that it stays on the screen.
  throw platform::ProgramEnd(TooLongStatus, std::string(TooLongMessage));
}

void MenuBar::show() {
  menu::drawBar(state_->kit.screen(), state_->tables, state_->colours, false, 0);
}

platform::Event MenuBar::readKey() {
  platform::Event event = state_->kit.waitEvent();
  // A shortcut returns its own event with the choice pending, without opening the menus.
  if (menu::Choice choice = shortcutChoice(*state_, event); choice.menu != 0) {
    state_->pending = choice;
    return event;
  }
  if (!menu::startsMenus(event)) return event;
  platform::Event last;
  menu::Choice choice = menu::runMenus(state_->kit, state_->tables, state_->colours, event, last);
  if (choice.menu != 0) state_->pending = choice;
  // The event that ended the run is returned, not the one that started it.
  return last;
}

bool MenuBar::choicePending() const {
  return state_->pending.menu != 0;
}

int MenuBar::takeMenu() {
  menu::Choice taken = state_->pending;
  state_->pending = {};
  // The item is kept so that takenItem can report it after the pending choice has been cleared.
  state_->takenItem = taken.item;
  return taken.menu;
}

int MenuBar::takenItem() const {
  return state_->takenItem;
}

int MenuBar::titleColumn(int menu) const {
  return menu::placeTitle(state_->tables, menu).textLeft;
}

Rect MenuBar::dropDownBox(int menu) const {
  return menu::dropDownBox(state_->tables, menu);
}

}  // namespace reelbase::kit
