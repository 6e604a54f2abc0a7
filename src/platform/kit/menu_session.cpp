#include "platform/kit/menu_model.h"

namespace reelbase::kit::menu {

namespace {

using platform::Event;
using platform::Key;

enum class Outcome { Going, Chosen, Cancelled };

int wrap(int value, int count) {
  return ((value % count) + count) % count;
}

// One run of the pull-down menus: which title is selected, whether its menu is open and which
// item is highlighted, until a choice or a cancel.
class Session {
 public:
  explicit Session(const Tables& tables) : tables_(tables) {}

  // Sets the state up for the event that started the menus; false when it selects nothing.
  bool start(const Event& first);
  Outcome handle(const Event& event);
  void draw(platform::Screen& screen, const MenuColours& colours) const;
  Choice choice() const { return choice_; }

 private:
  Outcome escape();
  Outcome moveTitle(int step);
  Outcome down();
  Outcome enter();
  Outcome letter(char32_t ch);
  Outcome press(const Event& event);
  Outcome release(const Event& event);

  void openMenu(int menu);
  Outcome choose(int item);
  bool isOpen(int menu) const { return open_ && menu_ == menu; }
  int neighbourTitle(int from, int step) const;
  int titleWithLetter(char32_t ch) const;
  int neighbourItem(int step) const;
  int itemWithLetter(char32_t ch) const;
  bool choosable(int item) const;
  bool insideBox(const Event& event) const;

  const Tables& tables_;
  int menu_ = 0;
  int item_ = 0;
  bool open_ = false;
  // Set when the bar was activated first (F10): Escape in an open menu then steps back to the
  // active bar. A menu opened directly (Alt+letter, mouse) is left with one Escape.
  bool fromBar_ = false;
  Choice choice_;
};

bool Session::start(const Event& first) {
  switch (first.key) {
    case Key::F10:
      fromBar_ = true;
      menu_ = neighbourTitle(0, +1);
      return menu_ != 0;
    case Key::Alt:
      openMenu(titleWithLetter(first.ch));
      return menu_ != 0;
    case Key::MousePress:
      openMenu(first.row == BarRow ? titleAt(tables_, first.column) : 0);
      return menu_ != 0;
    default:
      return false;
  }
}

Outcome Session::handle(const Event& event) {
  switch (event.key) {
    case Key::F10:
      return Outcome::Cancelled;
    case Key::Escape:
      return escape();
    case Key::Alt:
      if (int menu = titleWithLetter(event.ch)) openMenu(menu);
      return Outcome::Going;
    case Key::Left:
      return moveTitle(-1);
    case Key::Right:
      return moveTitle(+1);
    case Key::Down:
      return down();
    case Key::Up:
      if (open_) item_ = neighbourItem(-1);
      return Outcome::Going;
    case Key::Enter:
      return enter();
    case Key::Character:
      return letter(event.ch);
    case Key::MousePress:
      return press(event);
    case Key::MouseRelease:
      return release(event);
    default:
      return Outcome::Going;
  }
}

void Session::draw(platform::Screen& screen, const MenuColours& colours) const {
  drawBar(screen, tables_, colours, true, menu_);
  if (open_) drawDropDown(screen, tables_, colours, menu_, item_);
}

Outcome Session::escape() {
  if (!open_ || !fromBar_) return Outcome::Cancelled;
  open_ = false;
  item_ = 0;
  return Outcome::Going;
}

Outcome Session::moveTitle(int step) {
  int menu = neighbourTitle(menu_, step);
  if (open_) {
    openMenu(menu);
  } else {
    menu_ = menu;
  }
  return Outcome::Going;
}

Outcome Session::down() {
  if (open_) {
    item_ = neighbourItem(+1);
  } else {
    openMenu(menu_);
  }
  return Outcome::Going;
}

Outcome Session::enter() {
  if (!open_) {
    openMenu(menu_);
    return Outcome::Going;
  }
  return choose(item_);
}

// On the active bar a letter opens the menu of that access letter; in an open menu it chooses
// the item of that access letter.
Outcome Session::letter(char32_t ch) {
  if (open_) return choose(itemWithLetter(ch));
  if (int menu = titleWithLetter(ch)) openMenu(menu);
  return Outcome::Going;
}

// A press on a title opens its menu, on an item highlights it, anywhere else leaves the menus.
Outcome Session::press(const Event& event) {
  if (event.row == BarRow) {
    int menu = titleAt(tables_, event.column);
    if (menu == 0) return Outcome::Cancelled;
    if (!isOpen(menu)) openMenu(menu);
    return Outcome::Going;
  }
  if (!insideBox(event)) return Outcome::Cancelled;
  int item = itemAt(tables_, menu_, event.row, event.column);
  if (choosable(item)) item_ = item;
  return Outcome::Going;
}

// A release on a title opens its menu and on an item chooses it. Choosing on the release keeps
// it from reaching whatever the chosen command opens under the pointer.
Outcome Session::release(const Event& event) {
  if (event.row == BarRow) {
    int menu = titleAt(tables_, event.column);
    if (menu != 0 && !isOpen(menu)) openMenu(menu);
    return Outcome::Going;
  }
  if (!open_) return Outcome::Going;
  return choose(itemAt(tables_, menu_, event.row, event.column));
}

void Session::openMenu(int menu) {
  if (menu == 0) return;
  menu_ = menu;
  open_ = true;
  item_ = 0;
  item_ = neighbourItem(+1);
}

Outcome Session::choose(int item) {
  if (!choosable(item)) return Outcome::Going;
  choice_ = {menu_, item};
  return Outcome::Chosen;
}

// The next enabled title after `from` in the direction of `step`, wrapping (0 when none).
int Session::neighbourTitle(int from, int step) const {
  for (int k = 1; k <= MaxMenus; ++k) {
    int menu = wrap(from - 1 + k * step, MaxMenus) + 1;
    if (tables_.titleEnabled(menu)) return menu;
  }
  return 0;
}

int Session::titleWithLetter(char32_t ch) const {
  for (int menu = 1; menu <= MaxMenus; ++menu) {
    const Entry& title = tables_.menu(menu).title;
    if (title.enabled() && title.hasAccessLetter(ch)) return menu;
  }
  return 0;
}

// The next choosable item of the open menu in the direction of `step`, wrapping, skipping
// separators and disabled items; from no item, Down starts at the top and Up at the bottom.
int Session::neighbourItem(int step) const {
  std::vector<int> items = shownItems(tables_.menu(menu_));
  int count = static_cast<int>(items.size());
  int position = step > 0 ? count - 1 : 0;
  for (int index = 0; index < count; ++index) {
    if (items[index] == item_) position = index;
  }
  for (int k = 1; k <= count; ++k) {
    int item = items[wrap(position + k * step, count)];
    if (choosable(item)) return item;
  }
  return 0;
}

int Session::itemWithLetter(char32_t ch) const {
  for (int item : shownItems(tables_.menu(menu_))) {
    if (choosable(item) && tables_.menu(menu_).items[item - 1].hasAccessLetter(ch)) return item;
  }
  return 0;
}

bool Session::choosable(int item) const {
  return Tables::validItem(item) && tables_.menu(menu_).items[item - 1].choosable();
}

bool Session::insideBox(const Event& event) const {
  if (!open_) return false;
  Rect box = dropDownBox(tables_, menu_);
  return event.row >= box.top && event.row <= box.bottom && event.column >= box.left &&
         event.column <= box.right;
}

}  // namespace

bool startsMenus(const Event& event) {
  return event.is(Key::F10) || event.is(Key::Alt) ||
         (event.is(Key::MousePress) && event.row == BarRow);
}

Choice runMenus(Kit& kit, const Tables& tables, const MenuColours& colours, const Event& first,
                Event& last) {
  last = first;
  Session session(tables);
  if (!session.start(first)) return {};
  const platform::Screen saved = kit.screen();
  Outcome outcome = Outcome::Going;
  while (outcome == Outcome::Going) {
    kit.screen() = saved;
    session.draw(kit.screen(), colours);
    last = kit.waitEvent();
    outcome = session.handle(last);
  }
  kit.screen() = saved;
  kit.present();
  return session.choice();
}

}  // namespace reelbase::kit::menu
